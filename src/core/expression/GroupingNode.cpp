// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/GroupingNode.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {

// Converts a grouping node to and from JSON: the id is read as required, the content through
// optional, so empty parentheses are a valid node.
GroupingNode decodeJson(const JsonReader& json, JsonTag<GroupingNode>)
{
    return GroupingNode{
        .id = json.required<Uuid>("id"),
        .content = json.optional<AnyASTNode>("content"),
    };
}

Json encodeJson(const GroupingNode& node)
{
    return JsonObjectWriter()
        .write("id", node.id)
        .write("content", node.content)
        .take();
}

} // namespace quorvane
