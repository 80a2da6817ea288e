// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/ArithmeticOperatorNode.h"

#include "core/expression/OperatorNodeJson.h"

namespace quorvane {

// Hands both JSON directions to the templates that BooleanOperatorNode also uses, so a change to
// the layout there reaches both kinds of operator.
ArithmeticOperatorNode decodeJson(const JsonReader& json, JsonTag<ArithmeticOperatorNode>)
{
    return detail::decodeOperatorNode<ArithmeticOperatorNode>(json);
}

Json encodeJson(const ArithmeticOperatorNode& node)
{
    return detail::encodeOperatorNode(node);
}

} // namespace quorvane
