// SPDX-License-Identifier: GPL-3.0-or-later
// Reads one expression envelope {"id", "nodeType", "nodeData"}, as undo
// copies and saved workspaces hold them, and checks that whatever reads also
// writes, reads back to the same document, and can be evaluated and edited.

#include "FuzzSupport.h"

#include "core/DecodingError.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/expression/ASTBooleanEvaluator.h"
#include "core/expression/AnyASTNode.h"

#include <nlohmann/json.hpp>

#include <array>

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<AnyASTNode> node;
    try {
        node = decodeJsonText<AnyASTNode>(fuzz::asText(data, size));
    } catch (const DecodingError&) {
        return 0;
    }

    // A node read from a file is written again with every save.
    const Json written = encodeJson(*node);
    const auto reread = decodeJsonText<AnyASTNode>(dumpJson(written));
    fuzz::requireEqual(written, encodeJson(reread), "read -> write -> read gives the same expression");

    ASTBooleanEvaluator::evaluate(&*node, 3, 5, 7, {});
    ASTBooleanEvaluator::evaluateNumber(&*node, 3, 5, 7, {});
    ASTBooleanEvaluator::isComplete(&*node, {});

    for (const SocketPosition position :
         std::array{SocketPosition::top, SocketPosition::bottom, SocketPosition::left, SocketPosition::right}) {
        if (const auto emptied = node->removingChild(position, std::nullopt))
            encodeJson(*emptied);
        if (const auto filled = node->withInput(position, 0, reread))
            encodeJson(*filled);
    }
    return 0;
}
