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

// A base raised to an exponent. fixedExponent is the exponent built into the
// squared and cubed blocks; when present, the exponent slot is not used.
struct PowerNode {
    static constexpr NodeType::Kind kind = NodeType::Kind::power;

    const Uuid id;
    std::optional<AnyASTNode> base;
    std::optional<AnyASTNode> exponent;
    std::optional<std::int64_t> fixedExponent;

    NodeType nodeType() const noexcept { return NodeType::power(); }
    // The identity alone: neither the slots nor fixedExponent take part.
    auto equalityKey() const noexcept { return std::tie(id); }
};

// {"id", "base", "exponent", "fixedExponent"}; each absent field is left out,
// and a missing or null one reads as absent.
PowerNode decodeJson(const JsonReader& json, JsonTag<PowerNode>);
Json encodeJson(const PowerNode& node);

} // namespace quorvane
