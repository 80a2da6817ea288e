// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/Uuid.h"
#include "core/expression/AnyASTNode.h"
#include "core/expression/ArithmeticOperator.h"
#include "core/expression/NodeType.h"

#include <optional>
#include <tuple>

namespace quorvane {

// An arithmetic operation on two operands.
struct ArithmeticOperatorNode {
    static constexpr NodeType::Kind kind = NodeType::Kind::arithmeticOperator;

    const Uuid id;
    const ArithmeticOperator op; // `operator` is a keyword in C++
    std::optional<AnyASTNode> left;
    std::optional<AnyASTNode> right;

    NodeType nodeType() const noexcept { return NodeType::arithmeticOperator(op); }
    // The operands never take part.
    auto equalityKey() const noexcept { return std::tie(id, op); }
};

// {"id", "operator", "left", "right"}; an empty operand is left out, and a
// missing or null one reads as empty.
ArithmeticOperatorNode decodeJson(const JsonReader& json, JsonTag<ArithmeticOperatorNode>);
Json encodeJson(const ArithmeticOperatorNode& node);

} // namespace quorvane
