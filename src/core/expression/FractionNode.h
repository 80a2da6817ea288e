// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/Uuid.h"
#include "core/expression/AnyASTNode.h"
#include "core/expression/NodeType.h"

#include <optional>
#include <tuple>

namespace quorvane {

// A numerator over a denominator.
struct FractionNode {
    static constexpr NodeType::Kind kind = NodeType::Kind::fraction;

    const Uuid id;
    std::optional<AnyASTNode> numerator;
    std::optional<AnyASTNode> denominator;

    NodeType nodeType() const noexcept { return NodeType::fraction(); }
    // The identity alone: the slots never take part.
    auto equalityKey() const noexcept { return std::tie(id); }
};

// {"id", "numerator", "denominator"}; empty slots are left out, and a missing
// or null one reads as empty.
FractionNode decodeJson(const JsonReader& json, JsonTag<FractionNode>);
Json encodeJson(const FractionNode& node);

} // namespace quorvane
