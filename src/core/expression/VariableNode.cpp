// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/VariableNode.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {

// Converts variable nodes to and from JSON; the name is taken as it stands, so "w" reads here and
// only evaluation finds it has no value.
VariableNode decodeJson(const JsonReader& json, JsonTag<VariableNode>)
{
    return VariableNode{
        .id = json.required<Uuid>("id"),
        .name = json.required<std::string>("name"),
    };
}

Json encodeJson(const VariableNode& node)
{
    return JsonObjectWriter()
        .write("id", node.id)
        .write("name", node.name)
        .take();
}

} // namespace quorvane
