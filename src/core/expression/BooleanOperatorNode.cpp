// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/BooleanOperatorNode.h"

#include "core/expression/OperatorNodeJson.h"

namespace quorvane {

// Uses the same templates as ArithmeticOperatorNode; decoding has to name the record type, while
// encoding deduces it from its argument.
BooleanOperatorNode decodeJson(const JsonReader& json, JsonTag<BooleanOperatorNode>)
{
    return detail::decodeOperatorNode<BooleanOperatorNode>(json);
}

Json encodeJson(const BooleanOperatorNode& node)
{
    return detail::encodeOperatorNode(node);
}

} // namespace quorvane
