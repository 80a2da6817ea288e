// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/PowerNode.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {

// Converts power nodes to and from JSON, child nodes included through their slots.
PowerNode decodeJson(const JsonReader& json, JsonTag<PowerNode>)
{
    // Only the id is demanded, so an unfinished power with both slots empty still reads.
    return PowerNode{
        .id = json.required<Uuid>("id"),
        .base = json.optional<AnyASTNode>("base"),
        .exponent = json.optional<AnyASTNode>("exponent"),
        .fixedExponent = json.optional<std::int64_t>("fixedExponent"),
    };
}

Json encodeJson(const PowerNode& node)
{
    // A filled exponent slot is saved even beside a fixedExponent of 2, which leaves it unused.
    return JsonObjectWriter()
        .write("id", node.id)
        .write("base", node.base)
        .write("exponent", node.exponent)
        .write("fixedExponent", node.fixedExponent)
        .take();
}

} // namespace quorvane
