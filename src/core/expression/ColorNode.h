// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/Uuid.h"
#include "core/expression/AnyASTNode.h"
#include "core/expression/BasicColor.h"
#include "core/expression/NodeType.h"

#include <optional>
#include <tuple>

namespace quorvane {

// A Color rule: the colour it paints and the condition under which it paints.
struct ColorNode {
    static constexpr NodeType::Kind kind = NodeType::Kind::color;

    const Uuid id;
    BasicColor selectedColor;
    std::optional<AnyASTNode> content; // the condition

    NodeType nodeType() const noexcept { return NodeType::color(); }
    // The identity alone: neither the colour nor the condition take part.
    auto equalityKey() const noexcept { return std::tie(id); }
};

// {"id", "selectedColor", "content"}; an empty condition is left out, and a
// missing or null one reads as empty.
ColorNode decodeJson(const JsonReader& json, JsonTag<ColorNode>);
Json encodeJson(const ColorNode& node);

} // namespace quorvane
