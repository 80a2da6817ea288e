// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/Uuid.h"
#include "core/expression/AnyASTNode.h"
#include "core/expression/MathFunction.h"
#include "core/expression/NodeType.h"

#include <optional>
#include <tuple>
#include <vector>

namespace quorvane {

// A function applied to its arguments, in order.
struct FunctionNode {
    static constexpr NodeType::Kind kind = NodeType::Kind::function;

    const Uuid id;
    const MathFunction function;
    std::vector<AnyASTNode> arguments;

    NodeType nodeType() const noexcept { return NodeType::function(function); }
    // The arguments never take part.
    auto equalityKey() const noexcept { return std::tie(id, function); }
};

// {"id", "function", "arguments"}. "arguments" is always written, as [] when
// there are none, and is required when reading: a file without it is broken,
// not a function without arguments.
FunctionNode decodeJson(const JsonReader& json, JsonTag<FunctionNode>);
Json encodeJson(const FunctionNode& node);

} // namespace quorvane
