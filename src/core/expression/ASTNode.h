// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Hashing.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>

namespace quorvane {

struct NumberNode;
struct VariableNode;
struct ConstantNode;
struct ArithmeticOperatorNode;
struct BooleanOperatorNode;
struct FunctionNode;
struct FractionNode;
struct PowerNode;
struct RootNode;
struct GroupingNode;
struct ColorNode;

// One of the eleven expression node records. Each has a fixed `id` as its
// first field, a `nodeType()` derived from its own settings, a static `kind`,
// JSON coding, and `equalityKey()`: the fields its equality and hash cover.
// Children never take part in a record's equality, so comparing two trees
// never walks them.
template<class T>
concept ASTNode = std::same_as<T, NumberNode> || std::same_as<T, VariableNode> || std::same_as<T, ConstantNode>
    || std::same_as<T, ArithmeticOperatorNode> || std::same_as<T, BooleanOperatorNode>
    || std::same_as<T, FunctionNode> || std::same_as<T, FractionNode> || std::same_as<T, PowerNode>
    || std::same_as<T, RootNode> || std::same_as<T, GroupingNode> || std::same_as<T, ColorNode>;

template<ASTNode Record>
bool operator==(const Record& a, const Record& b) noexcept
{
    return a.equalityKey() == b.equalityKey();
}

namespace detail {
template<class Field>
std::size_t hashField(const Field& field) noexcept
{
    if constexpr (std::is_same_v<Field, double>)
        return hashDouble(field); // 0 and -0 are equal, so they must hash alike
    else
        return std::hash<Field>{}(field);
}
} // namespace detail

} // namespace quorvane

// The fields of equalityKey(), `id` first.
template<quorvane::ASTNode Record>
struct std::hash<Record> {
    std::size_t operator()(const Record& record) const noexcept
    {
        return std::apply(
            [](const auto&... fields) {
                std::size_t seed = 0;
                (quorvane::hashCombine(seed, quorvane::detail::hashField(fields)), ...);
                return seed;
            },
            record.equalityKey());
    }
};
