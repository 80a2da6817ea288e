// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/expression/ArithmeticOperator.h"
#include "core/expression/BooleanOperator.h"
#include "core/expression/MathConstant.h"
#include "core/expression/MathFunction.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string_view>
#include <type_traits>

namespace quorvane {

// The kind of an expression node; four kinds carry the constant, operator or
// function as their payload. Two values are equal when they are the same kind
// with equal payloads, so arithmeticOperator(add) differs from
// arithmeticOperator(subtract).
class NodeType {
public:
    // Declaration order matters: it is the index fed to the hash, the order
    // of the JSON case keys and the order of the node records in AnyASTNode.
    enum class Kind : std::uint8_t {
        number,
        variable,
        constant,
        arithmeticOperator,
        booleanOperator,
        function,
        fraction,
        power,
        root,
        grouping,
        color,
    };

    static constexpr NodeType number() noexcept { return NodeType(Kind::number, 0); }
    static constexpr NodeType variable() noexcept { return NodeType(Kind::variable, 0); }
    static constexpr NodeType constant(MathConstant mathConstant) noexcept
    {
        return NodeType(Kind::constant, raw(mathConstant));
    }
    static constexpr NodeType arithmeticOperator(ArithmeticOperator op) noexcept
    {
        return NodeType(Kind::arithmeticOperator, raw(op));
    }
    static constexpr NodeType booleanOperator(BooleanOperator op) noexcept
    {
        return NodeType(Kind::booleanOperator, raw(op));
    }
    static constexpr NodeType function(MathFunction mathFunction) noexcept
    {
        return NodeType(Kind::function, raw(mathFunction));
    }
    static constexpr NodeType fraction() noexcept { return NodeType(Kind::fraction, 0); }
    static constexpr NodeType power() noexcept { return NodeType(Kind::power, 0); }
    static constexpr NodeType root() noexcept { return NodeType(Kind::root, 0); }
    static constexpr NodeType grouping() noexcept { return NodeType(Kind::grouping, 0); }
    static constexpr NodeType color() noexcept { return NodeType(Kind::color, 0); }

    constexpr Kind kind() const noexcept { return kind_; }

    // The payload when this is the kind that carries a Payload (MathConstant,
    // ArithmeticOperator, BooleanOperator or MathFunction), else nothing:
    // `type.payload<ArithmeticOperator>()` is nothing for booleanOperator(and_).
    template<class Payload>
    constexpr std::optional<Payload> payload() const noexcept
    {
        if (kind_ != kindCarrying<Payload>())
            return std::nullopt;
        return static_cast<Payload>(payload_);
    }

    // True for booleanOperator with any payload.
    constexpr bool isBooleanOperator() const noexcept { return kind_ == Kind::booleanOperator; }
    // True for arithmeticOperator and booleanOperator.
    constexpr bool isOperator() const noexcept
    {
        return kind_ == Kind::arithmeticOperator || kind_ == Kind::booleanOperator;
    }

    friend constexpr bool operator==(const NodeType&, const NodeType&) = default;

private:
    constexpr NodeType(Kind kind, std::uint8_t payload) noexcept
        : kind_(kind)
        , payload_(payload)
    {
    }

    template<class Payload>
    static constexpr std::uint8_t raw(Payload value) noexcept
    {
        return static_cast<std::uint8_t>(value);
    }

    template<class Payload>
    static constexpr Kind kindCarrying() noexcept
    {
        if constexpr (std::is_same_v<Payload, MathConstant>)
            return Kind::constant;
        else if constexpr (std::is_same_v<Payload, ArithmeticOperator>)
            return Kind::arithmeticOperator;
        else if constexpr (std::is_same_v<Payload, BooleanOperator>)
            return Kind::booleanOperator;
        else {
            static_assert(std::is_same_v<Payload, MathFunction>, "not a node type payload");
            return Kind::function;
        }
    }

    Kind kind_;
    std::uint8_t payload_; // the payload's enumerator; 0 for kinds without one, so defaulted == is exact
};

// The JSON case key: "number", "arithmeticOperator", ...
std::string_view caseName(NodeType::Kind kind);

// "number", "arithmeticOperator(×)": for test and diagnostic output.
std::ostream& operator<<(std::ostream& stream, const NodeType& type);

// {"number": {}}, {"arithmeticOperator": {"_0": "×"}}. Reading ignores keys
// that name no case, fails with "Invalid number of keys found, expected one."
// unless exactly one case key remains, and ignores what a payload-free case's
// object holds.
NodeType decodeJson(const JsonReader& json, JsonTag<NodeType>);
Json encodeJson(const NodeType& type);

} // namespace quorvane

// The kind's index, then the payload's text: equal values hash alike.
template<>
struct std::hash<quorvane::NodeType> {
    std::size_t operator()(const quorvane::NodeType& type) const noexcept;
};
