// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/ConstantNode.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {

// Converts a constant node to and from JSON under the same two keys; both are read as required, so
// neither gets a default when its key is absent.
ConstantNode decodeJson(const JsonReader& json, JsonTag<ConstantNode>)
{
    return ConstantNode{
        .id = json.required<Uuid>("id"),
        .constant = json.required<MathConstant>("constant"),
    };
}

Json encodeJson(const ConstantNode& node)
{
    return JsonObjectWriter()
        .write("id", node.id)
        .write("constant", node.constant)
        .take();
}

} // namespace quorvane
