// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two JSON forms of enumerations.
//
// Text enumerations are written as their name and read by exact,
// case-sensitive match:
//
//     constexpr std::array<EnumName<BasicColor>, 16> basicColorNames{{{BasicColor::red, "red"}, ...}};
//     BasicColor decodeJson(const JsonReader& json, JsonTag<BasicColor>)
//     {
//         return decodeEnumName(json, basicColorNames, "BasicColor");
//     }
//     Json encodeJson(BasicColor color) { return encodeEnumName(color, basicColorNames); }
//
// Enumerations with payloads are an object with exactly one key, the case
// name, whose value is an object holding the payload: "_0" for an unlabelled
// payload, the labels otherwise, {} for a case without payload:
//
//     {"number": {}}    {"constant": {"_0": "π"}}    {"grid": {"columns": 3}}
//
//     NodeType decodeJson(const JsonReader& json, JsonTag<NodeType>)
//     {
//         return decodeEnumCase<NodeType>(json, {
//             {"number", [](const JsonReader&) { return NodeType::number(); }},
//             {"constant", [](const JsonReader& payload) {
//                  return NodeType::constant(payload.required<Constant>(unlabelledPayloadKey)); }},
//             ...
//         });
//     }
//     Json encodeJson(const NodeType& type)
//     {
//         ... return encodeEnumCase("number");
//         ... return encodeEnumCaseValue("constant", type.constant());
//     }

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvane {

// --- Text enumerations

template<class E>
struct EnumName {
    E value;
    std::string_view name;
};

template<class E, std::size_t N>
constexpr std::optional<E> enumFromName(const std::array<EnumName<E>, N>& table, std::string_view name)
{
    for (const auto& entry : table) {
        if (entry.name == name)
            return entry.value;
    }
    return std::nullopt;
}

// The name of value; empty when the table lacks it (a programming error).
template<class E, std::size_t N>
constexpr std::string_view enumName(const std::array<EnumName<E>, N>& table, E value)
{
    for (const auto& entry : table) {
        if (entry.value == value)
            return entry.name;
    }
    return {};
}

// A JSON string naming one entry; another string is dataCorrupted
// ("Cannot initialize <typeName> from invalid String value <text>.").
template<class E, std::size_t N>
E decodeEnumName(const JsonReader& json, const std::array<EnumName<E>, N>& table, std::string_view typeName)
{
    const auto text = json.as<std::string>();
    if (auto value = enumFromName(table, text))
        return *value;
    json.failDataCorrupted("Cannot initialize " + std::string(typeName) + " from invalid String value " + text + ".");
}

template<class E, std::size_t N>
Json encodeEnumName(E value, const std::array<EnumName<E>, N>& table)
{
    const std::string_view name = enumName(table, value);
    if (name.empty())
        throw EncodingError(CodingPath(), "The enumeration value has no name.");
    return encodeJson(name);
}

// --- Enumerations with payloads

inline constexpr std::string_view unlabelledPayloadKey = "_0";
inline constexpr std::string_view invalidEnumCaseKeyCount = "Invalid number of keys found, expected one.";

// One case of an enumeration with payloads: its key and how to build the
// value from the payload object (which a case without payload ignores).
template<class T>
struct EnumCase {
    std::string_view name;
    T (*decode)(const JsonReader& payload);
};

namespace detail {
[[noreturn]] void failEnumCaseKeyCount(const JsonReader& json);
} // namespace detail

// Keys that name no case are ignored; no recognised key, or more than one, is
// a typeMismatch at the object itself with the description
// invalidEnumCaseKeyCount. The recognised key's value must be an object.
template<class T>
T decodeEnumCase(const JsonReader& json, std::span<const EnumCase<T>> cases)
{
    const EnumCase<T>* found = nullptr;
    for (const auto& member : json.expectObject()) {
        for (const EnumCase<T>& candidate : cases) {
            if (candidate.name != member.first)
                continue;
            if (found)
                detail::failEnumCaseKeyCount(json);
            found = &candidate;
        }
    }
    if (!found)
        detail::failEnumCaseKeyCount(json);
    const JsonReader payload = json.at(found->name);
    payload.expectObject();
    return found->decode(payload);
}

template<class T>
T decodeEnumCase(const JsonReader& json, std::initializer_list<EnumCase<T>> cases)
{
    return decodeEnumCase<T>(json, std::span<const EnumCase<T>>(cases.begin(), cases.size()));
}

// {"<name>": {}}
Json encodeEnumCase(std::string_view name);
// {"<name>": <payload>}, for labelled payloads:
// encodeEnumCase("grid", JsonObjectWriter().write("columns", 3))
Json encodeEnumCase(std::string_view name, JsonObjectWriter payload);

// {"<name>": {"_0": <value>}}
template<class T>
Json encodeEnumCaseValue(std::string_view name, const T& value)
{
    return encodeAt(std::string(name), [&] {
        return encodeEnumCase(name, std::move(JsonObjectWriter().write(unlabelledPayloadKey, value)));
    });
}

} // namespace quorvane
