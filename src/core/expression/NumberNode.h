// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/Uuid.h"
#include "core/expression/ASTNode.h"
#include "core/expression/NodeType.h"

#include <tuple>

namespace quorvane {

// A number the player set. A new value means a new record with the same id.
struct NumberNode {
    static constexpr NodeType::Kind kind = NodeType::Kind::number;

    const Uuid id;
    const double value;

    NodeType nodeType() const noexcept { return NodeType::number(); }
    // Numeric equality: 0 equals -0, and NaN equals nothing, itself included.
    auto equalityKey() const noexcept { return std::tie(id, value); }
};

// {"id", "value"}; an integer reads as a double. A value that is not finite has no
// JSON form: writing it throws EncodingError rather than losing it as null.
NumberNode decodeJson(const JsonReader& json, JsonTag<NumberNode>);
Json encodeJson(const NumberNode& node);

} // namespace quorvane
