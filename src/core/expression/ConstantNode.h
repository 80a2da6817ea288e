// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/Uuid.h"
#include "core/expression/ASTNode.h"
#include "core/expression/MathConstant.h"
#include "core/expression/NodeType.h"

#include <tuple>

namespace quorvane {

// A mathematical constant.
struct ConstantNode {
    static constexpr NodeType::Kind kind = NodeType::Kind::constant;

    const Uuid id;
    const MathConstant constant;

    NodeType nodeType() const noexcept { return NodeType::constant(constant); }
    auto equalityKey() const noexcept { return std::tie(id, constant); }
};

// {"id", "constant"}, the constant as its text ("π" or "e").
ConstantNode decodeJson(const JsonReader& json, JsonTag<ConstantNode>);
Json encodeJson(const ConstantNode& node);

} // namespace quorvane
