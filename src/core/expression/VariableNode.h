// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/Uuid.h"
#include "core/expression/ASTNode.h"
#include "core/expression/NodeType.h"

#include <string>
#include <tuple>

namespace quorvane {

// A coordinate variable. The name comes from the block's label ("x", "y", "z");
// the evaluator gives any other name no value.
struct VariableNode {
    static constexpr NodeType::Kind kind = NodeType::Kind::variable;

    const Uuid id;
    const std::string name;

    NodeType nodeType() const noexcept { return NodeType::variable(); }
    auto equalityKey() const noexcept { return std::tie(id, name); }
};

// {"id", "name"}.
VariableNode decodeJson(const JsonReader& json, JsonTag<VariableNode>);
Json encodeJson(const VariableNode& node);

} // namespace quorvane
