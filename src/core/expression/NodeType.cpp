// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/NodeType.h"

#include "core/Hashing.h"
#include "core/JsonEnumCoding.h"

#include <array>
#include <ostream>

namespace quorvane {
namespace {

// Turns node types into text, JSON and hashes, and JSON back into node types. A kind's integer
// value indexes this table, so its order must follow Kind. Printing, encoding and hashing each
// pair the kind with the text from payloadRawValue, while decoding picks a row of jsonCases, whose
// function calls the matching NodeType factory.
constexpr std::array<std::string_view, 11> caseNames{
    "number", "variable", "constant", "arithmeticOperator", "booleanOperator", "function",
    "fraction", "power", "root", "grouping", "color",
};

// The payload's text, or nothing for a payload-free kind.
std::optional<std::string_view> payloadRawValue(const NodeType& type)
{
    // payload() checks the kind first, so at most one of these tests succeeds and their order has
    // no effect.
    if (auto constant = type.payload<MathConstant>())
        return rawValue(*constant);
    if (auto op = type.payload<ArithmeticOperator>())
        return rawValue(*op);
    if (auto op = type.payload<BooleanOperator>())
        return rawValue(*op);
    if (auto function = type.payload<MathFunction>())
        return rawValue(*function);
    return std::nullopt;
}

// The factory is a template argument, not a captured value, so each instantiation is a plain
// function that a row of jsonCases can hold.
template<class Payload, NodeType (*make)(Payload)>
NodeType decodePayloadCase(const JsonReader& payload)
{
    return make(payload.required<Payload>(unlabelledPayloadKey));
}

template<NodeType (*make)()>
NodeType decodePayloadFreeCase(const JsonReader&)
{
    return make();
}

// In Kind order, like caseNames.
const std::array<EnumCase<NodeType>, 11> jsonCases{{
    {caseNames[0], decodePayloadFreeCase<NodeType::number>},
    {caseNames[1], decodePayloadFreeCase<NodeType::variable>},
    {caseNames[2], decodePayloadCase<MathConstant, NodeType::constant>},
    {caseNames[3], decodePayloadCase<ArithmeticOperator, NodeType::arithmeticOperator>},
    {caseNames[4], decodePayloadCase<BooleanOperator, NodeType::booleanOperator>},
    {caseNames[5], decodePayloadCase<MathFunction, NodeType::function>},
    {caseNames[6], decodePayloadFreeCase<NodeType::fraction>},
    {caseNames[7], decodePayloadFreeCase<NodeType::power>},
    {caseNames[8], decodePayloadFreeCase<NodeType::root>},
    {caseNames[9], decodePayloadFreeCase<NodeType::grouping>},
    {caseNames[10], decodePayloadFreeCase<NodeType::color>},
}};

} // namespace

std::string_view caseName(NodeType::Kind kind)
{
    // color, the last kind, has index 10; at() throws std::out_of_range for a larger value.
    return caseNames.at(static_cast<std::size_t>(kind));
}

std::ostream& operator<<(std::ostream& stream, const NodeType& type)
{
    stream << caseName(type.kind());
    if (auto payload = payloadRawValue(type))
        stream << '(' << *payload << ')';
    return stream;
}

NodeType decodeJson(const JsonReader& json, JsonTag<NodeType>)
{
    return decodeEnumCase<NodeType>(json, std::span<const EnumCase<NodeType>>(jsonCases));
}

Json encodeJson(const NodeType& type)
{
    const std::string_view name = caseName(type.kind());
    // constant(e) gives the name "constant" and the payload "e", while power has no payload and is
    // encoded by name alone.
    if (auto payload = payloadRawValue(type))
        return encodeEnumCaseValue(name, *payload);
    return encodeEnumCase(name);
}

} // namespace quorvane

std::size_t std::hash<quorvane::NodeType>::operator()(const quorvane::NodeType& type) const noexcept
{
    // Kinds without a payload are told apart by this seed alone: power starts from 7, root from 8.
    std::size_t seed = std::hash<std::size_t>{}(static_cast<std::size_t>(type.kind()));
    // payloadRawValue sits in the unnamed namespace, so this definition has to stay in the same
    // source file.
    if (auto payload = quorvane::payloadRawValue(type))
        quorvane::hashCombine(seed, std::hash<std::string_view>{}(*payload));
    return seed;
}
