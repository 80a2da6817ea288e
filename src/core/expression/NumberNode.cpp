// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/NumberNode.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {

// Converts number nodes to and from JSON, with both keys required on reading and both always
// written.
NumberNode decodeJson(const JsonReader& json, JsonTag<NumberNode>)
{
    // Braced initializers run in order, so a missing id fails before a missing value.
    return NumberNode{
        .id = json.required<Uuid>("id"),
        .value = json.required<double>("value"),
    };
}

Json encodeJson(const NumberNode& node)
{
    return JsonObjectWriter()
        .write("id", node.id)
        .write("value", node.value)
        .take();
}

} // namespace quorvane
