// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/Uuid.h"
#include "core/expression/AnyASTNode.h"
#include "core/expression/NodeType.h"

#include <cstdint>
#include <optional>
#include <tuple>

namespace quorvane {

// A root of a radicand. fixedDegree is the degree built into the square, cube
// and fourth root blocks; the index slot holds a degree given by a child.
struct RootNode {
    static constexpr NodeType::Kind kind = NodeType::Kind::root;

    const Uuid id;
    std::optional<AnyASTNode> radicand;
    std::optional<AnyASTNode> index;
    std::optional<std::int64_t> fixedDegree;

    NodeType nodeType() const noexcept { return NodeType::root(); }
    // The identity alone: neither the slots nor fixedDegree take part.
    auto equalityKey() const noexcept { return std::tie(id); }
};

// {"id", "radicand", "index", "fixedDegree"}; each absent field is left out,
// and a missing or null one reads as absent.
RootNode decodeJson(const JsonReader& json, JsonTag<RootNode>);
Json encodeJson(const RootNode& node);

} // namespace quorvane
