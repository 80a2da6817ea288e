// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// ArithmeticOperatorNode and BooleanOperatorNode differ only in their
// operator set, so they share one JSON form: {"id", "operator", "left",
// "right"}, an empty operand left out, a missing or null one read as empty.

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/expression/AnyASTNode.h"

#include <type_traits>

namespace quorvane::detail {

template<class OperatorNode>
OperatorNode decodeOperatorNode(const JsonReader& json)
{
    using Operator = std::remove_const_t<decltype(OperatorNode::op)>;
    return OperatorNode{
        .id = json.required<Uuid>("id"),
        .op = json.required<Operator>("operator"),
        .left = json.optional<AnyASTNode>("left"),
        .right = json.optional<AnyASTNode>("right"),
    };
}

template<class OperatorNode>
Json encodeOperatorNode(const OperatorNode& node)
{
    return JsonObjectWriter()
        .write("id", node.id)
        .write("operator", node.op)
        .write("left", node.left)
        .write("right", node.right)
        .take();
}

} // namespace quorvane::detail
