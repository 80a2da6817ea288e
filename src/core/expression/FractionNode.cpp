// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/FractionNode.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {

// Converts a fraction node to and from JSON: the id is read as required, while each slot goes
// through optional, so a half-filled fraction can be read back as it was written.
FractionNode decodeJson(const JsonReader& json, JsonTag<FractionNode>)
{
    return FractionNode{
        .id = json.required<Uuid>("id"),
        .numerator = json.optional<AnyASTNode>("numerator"),
        .denominator = json.optional<AnyASTNode>("denominator"),
    };
}

Json encodeJson(const FractionNode& node)
{
    return JsonObjectWriter()
        .write("id", node.id)
        .write("numerator", node.numerator)
        .write("denominator", node.denominator)
        .take();
}

} // namespace quorvane
