// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Uuid.h"
#include "core/workspace/BlockConnection.h"

#include <unordered_map>
#include <vector>

namespace quorvane {

// What the socket rules read of a workspace document: the definition each
// placed block shows, and the connections between the blocks. The document
// hands this over so the rules need nothing else of it.
struct ConnectionGraph {
    // Definition id by block id, one entry per placed block.
    std::unordered_map<Uuid, Uuid> blockDefinitionIDs;
    // In the document's table order.
    std::vector<BlockConnection> connections;
};

} // namespace quorvane
