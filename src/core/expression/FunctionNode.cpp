// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/FunctionNode.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {

// Converts a function node to and from JSON under the same three keys, all read as required; how
// many arguments the function takes is not checked here, so any length of list passes.
FunctionNode decodeJson(const JsonReader& json, JsonTag<FunctionNode>)
{
    return FunctionNode{
        .id = json.required<Uuid>("id"),
        .function = json.required<MathFunction>("function"),
        .arguments = json.required<std::vector<AnyASTNode>>("arguments"),
    };
}

Json encodeJson(const FunctionNode& node)
{
    return JsonObjectWriter()
        .write("id", node.id)
        .write("function", node.function)
        .write("arguments", node.arguments)
        .take();
}

} // namespace quorvane
