// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/Uuid.h"
#include "core/expression/AnyASTNode.h"
#include "core/expression/BooleanOperator.h"
#include "core/expression/NodeType.h"

#include <optional>
#include <tuple>

namespace quorvane {

// A comparison of two numeric operands, or a logical junction of two conditions.
struct BooleanOperatorNode {
    static constexpr NodeType::Kind kind = NodeType::Kind::booleanOperator;

    const Uuid id;
    const BooleanOperator op; // `operator` is a keyword in C++
    std::optional<AnyASTNode> left;
    std::optional<AnyASTNode> right;

    NodeType nodeType() const noexcept { return NodeType::booleanOperator(op); }
    // The operands never take part.
    auto equalityKey() const noexcept { return std::tie(id, op); }
};

// {"id", "operator", "left", "right"}; an empty operand is left out, and a
// missing or null one reads as empty.
BooleanOperatorNode decodeJson(const JsonReader& json, JsonTag<BooleanOperatorNode>);
Json encodeJson(const BooleanOperatorNode& node);

} // namespace quorvane
