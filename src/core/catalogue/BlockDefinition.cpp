// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/BlockDefinition.h"

#include "core/Hashing.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/expression/AnyASTNode.h"
#include "core/expression/ArithmeticOperatorNode.h"
#include "core/expression/BooleanOperatorNode.h"
#include "core/expression/ColorNode.h"
#include "core/expression/ConstantNode.h"
#include "core/expression/FractionNode.h"
#include "core/expression/FunctionNode.h"
#include "core/expression/GroupingNode.h"
#include "core/expression/NumberNode.h"
#include "core/expression/PowerNode.h"
#include "core/expression/RootNode.h"
#include "core/expression/VariableNode.h"

#include <cmath>
#include <utility>

namespace quorvane {

// Builds block definitions, turns one into an expression node, and carries definitions through
// JSON and hashing. The constructor settles both defaults once, so the other functions read a
// finished colour and label. The label falls back on name_ because the name parameter has already
// been moved from, which relies on name_ being declared ahead of label_. Reading passes a colour
// and a label explicitly, so neither default applies there, while writing and hashing go through
// the public accessors.
BlockDefinition::BlockDefinition(Uuid id, std::string name, BlockCategory category, std::optional<BlockColor> color,
                                 BlockShape shape, std::vector<Socket> inputSockets,
                                 std::optional<Socket> outputSocket, NodeType astNode,
                                 std::optional<std::string> label, std::optional<std::int64_t> rootDegree,
                                 std::optional<std::int64_t> powerExponent)
    : id_(id)
    , name_(std::move(name))
    , category_(category)
    , color_(color.value_or(defaultColor(category)))
    , shape_(shape)
    , inputSockets_(std::move(inputSockets))
    , outputSocket_(std::move(outputSocket))
    , astNode_(astNode)
    , label_(label ? std::move(*label) : name_)
    , rootDegree_(rootDegree)
    , powerExponent_(powerExponent)
{
}

// Each call draws a new id, so two nodes made from one definition stay distinct. The kind in
// astNode_ picks the node type and the payload type to ask for; the payload is dereferenced
// directly, so a new case must keep its kind and payload type in step.
AnyASTNode BlockDefinition::makeASTNode() const
{
    using Kind = NodeType::Kind;
    const Uuid id = Uuid::random();
    switch (astNode_.kind()) {
    case Kind::number:
        return AnyASTNode(NumberNode{id, 0.0});
    case Kind::variable:
        return AnyASTNode(VariableNode{id, label_});
    case Kind::constant:
        return AnyASTNode(ConstantNode{id, *astNode_.payload<MathConstant>()});
    case Kind::arithmeticOperator:
        return AnyASTNode(ArithmeticOperatorNode{id, *astNode_.payload<ArithmeticOperator>(), {}, {}});
    case Kind::booleanOperator:
        return AnyASTNode(BooleanOperatorNode{id, *astNode_.payload<BooleanOperator>(), {}, {}});
    case Kind::function:
        return AnyASTNode(FunctionNode{id, *astNode_.payload<MathFunction>(), {}});
    case Kind::fraction:
        return AnyASTNode(FractionNode{id, {}, {}});
    case Kind::power:
        // The exponent is passed on as an optional: 2 arrives as 2, while an absent exponent stays
        // absent rather than turning into a number. The root degree below works the same way.
        return AnyASTNode(PowerNode{id, {}, {}, powerExponent_});
    case Kind::root:
        return AnyASTNode(RootNode{id, {}, {}, rootDegree_});
    case Kind::grouping:
        return AnyASTNode(GroupingNode{id, {}});
    case Kind::color:
        break;
    }
    // The colour kind leaves the switch to end here, so every path returns a node. With no default
    // label, a compiler that checks enum switches can point out a kind added without a case.
    return AnyASTNode(ColorNode{id, BasicColor::blue, {}});
}

BlockDefinition decodeJson(const JsonReader& json, JsonTag<BlockDefinition>)
{
    // Read into locals first: the first failure in key order is the one
    // reported, and C++ leaves the order of evaluating arguments open.
    auto id = json.required<Uuid>("id");
    auto name = json.required<std::string>("name");
    const auto category = json.required<BlockCategory>("category");
    const auto shape = json.required<BlockShape>("shape");
    auto inputSockets = json.required<std::vector<Socket>>("inputSockets");
    auto outputSocket = json.optional<Socket>("outputSocket");
    auto label = json.required<std::string>("label");
    const auto astNode = json.required<NodeType>("astNode");
    const auto rootDegree = json.optional<std::int64_t>("rootDegree");
    const auto powerExponent = json.optional<std::int64_t>("powerExponent");
    const auto red = json.required<double>("colorRed");
    const auto green = json.required<double>("colorGreen");
    const auto blue = json.required<double>("colorBlue");
    const auto alpha = json.required<double>("colorAlpha");
    return BlockDefinition(id, std::move(name), category, BlockColor::srgb(red, green, blue, alpha), shape,
                           std::move(inputSockets), std::move(outputSocket), astNode, std::move(label), rootDegree,
                           powerExponent);
}

namespace {

// JSON numbers cannot stand for NaN or infinity, so a single such component makes the whole colour
// unfit to write.
bool isExpressible(const BlockColor::Components& color)
{
    return std::isfinite(color.red) && std::isfinite(color.green) && std::isfinite(color.blue)
        && std::isfinite(color.alpha);
}

// A colour whose components have no JSON form falls back on the category's
// default colour, so a definition always writes four components.
BlockColor::Components writtenComponents(const BlockDefinition& definition)
{
    const BlockColor::Components own = definition.color().components();
    // The fallback replaces all four components together and never mixes two colours: with red NaN
    // and green 0.5, the 0.5 is dropped too. A definition written this way reads back with the
    // category's colour in place of its own.
    return isExpressible(own) ? own : defaultColor(definition.category()).components();
}

} // namespace

Json encodeJson(const BlockDefinition& definition)
{
    const BlockColor::Components color = writtenComponents(definition);
    return JsonObjectWriter()
        .write("id", definition.id())
        .write("name", definition.name())
        .write("category", definition.category())
        .write("shape", definition.shape())
        .write("inputSockets", definition.inputSockets())
        .write("outputSocket", definition.outputSocket())
        .write("label", definition.label())
        .write("astNode", definition.astNode())
        .write("rootDegree", definition.rootDegree())
        .write("powerExponent", definition.powerExponent())
        .write("colorRed", color.red)
        .write("colorGreen", color.green)
        .write("colorBlue", color.blue)
        .write("colorAlpha", color.alpha)
        .take();
}

} // namespace quorvane

// Equality is defaulted and picks up a new field by itself, but this list has to be extended by
// hand. Hash only what equality compares, or equal definitions could get different hashes.
std::size_t std::hash<quorvane::BlockDefinition>::operator()(const quorvane::BlockDefinition& definition) const noexcept
{
    using namespace quorvane;
    std::size_t seed = std::hash<Uuid>{}(definition.id());
    hashText(seed, definition.name());
    hashText(seed, title(definition.category()));
    hashCombine(seed, std::hash<BlockColor>{}(definition.color()));
    hashText(seed, rawValue(definition.shape()));
    // The count goes in ahead of the sockets to mark where the list ends: one input socket without
    // an output, and no input socket with one output, then feed in different sequences.
    hashCombine(seed, definition.inputSockets().size());
    for (const Socket& socket : definition.inputSockets())
        hashCombine(seed, std::hash<Socket>{}(socket));
    hashOptional(seed, definition.outputSocket());
    hashCombine(seed, std::hash<NodeType>{}(definition.astNode()));
    hashText(seed, definition.label());
    hashOptional(seed, definition.rootDegree());
    hashOptional(seed, definition.powerExponent());
    return seed;
}
