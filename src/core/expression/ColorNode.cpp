// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/ColorNode.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {

// Reads and writes a colour rule, whose condition is itself an AnyASTNode and so brings its whole
// subtree along. The id and colour are required, while the condition may be absent.
ColorNode decodeJson(const JsonReader& json, JsonTag<ColorNode>)
{
    return ColorNode{
        .id = json.required<Uuid>("id"),
        .selectedColor = json.required<BasicColor>("selectedColor"),
        .content = json.optional<AnyASTNode>("content"),
    };
}

Json encodeJson(const ColorNode& node)
{
    return JsonObjectWriter()
        .write("id", node.id)
        .write("selectedColor", node.selectedColor)
        .write("content", node.content)
        .take();
}

} // namespace quorvane
