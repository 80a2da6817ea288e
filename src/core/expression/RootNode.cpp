// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/RootNode.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {

// Converts root nodes to and from JSON, child nodes included through their slots.
RootNode decodeJson(const JsonReader& json, JsonTag<RootNode>)
{
    // Only the id is demanded, so a root with no radicand and no degree still reads.
    return RootNode{
        .id = json.required<Uuid>("id"),
        .radicand = json.optional<AnyASTNode>("radicand"),
        .index = json.optional<AnyASTNode>("index"),
        .fixedDegree = json.optional<std::int64_t>("fixedDegree"),
    };
}

Json encodeJson(const RootNode& node)
{
    // The index and fixedDegree are written independently, so a record holding both keeps both.
    return JsonObjectWriter()
        .write("id", node.id)
        .write("radicand", node.radicand)
        .write("index", node.index)
        .write("fixedDegree", node.fixedDegree)
        .take();
}

} // namespace quorvane
