// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/Uuid.h"
#include "core/expression/AnyASTNode.h"
#include "core/expression/NodeType.h"

#include <optional>
#include <tuple>

namespace quorvane {

// Parentheses around one expression.
struct GroupingNode {
    static constexpr NodeType::Kind kind = NodeType::Kind::grouping;

    const Uuid id;
    std::optional<AnyASTNode> content;

    NodeType nodeType() const noexcept { return NodeType::grouping(); }
    // The identity alone: the content never takes part.
    auto equalityKey() const noexcept { return std::tie(id); }
};

// {"id", "content"}; empty content is left out, and a missing or null one reads
// as empty.
GroupingNode decodeJson(const JsonReader& json, JsonTag<GroupingNode>);
Json encodeJson(const GroupingNode& node);

} // namespace quorvane
