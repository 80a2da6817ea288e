// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Uuid.h"
#include "core/expression/BasicColor.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorvane {

class BlockDefinition;
struct WorkspaceModel;

// Block definitions by id, as the workspace controller holds them.
using BlockDefinitionMap = std::unordered_map<Uuid, BlockDefinition>;

// What the view of one placed block shows of the document besides its own
// observed properties: whether it is there, its kind, whether it is a root
// block, the label or colour it shows of its node and the blocks plugged
// into its sockets. Worked out again after every edit for each block that is
// shown, and compared with what the view last got, so that an edit wakes
// only the views whose state it changed.
struct PlacedBlockState {
    // (socket, child) pairs, ordered by socket id.
    using ChildBlocks = std::vector<std::pair<Uuid, Uuid>>;

    bool exists = false;
    std::optional<Uuid> definitionID; // none when the block is missing
    bool isRootBlock = false;
    std::string displayLabel;         // see displayLabel in BlockDisplayValue.h; "" without a known definition
    BasicColor swatchColor = BasicColor::blue;
    ChildBlocks childBlocks;

    friend bool operator==(const PlacedBlockState&, const PlacedBlockState&) = default;
};

// The blocks plugged into the sockets of every block of a document, found in
// one pass over its connections. A socket ends at most one connection; should
// a damaged document hold more, the first in map order counts. A child that
// is missing or whose definition is unknown leaves its socket empty.
class SocketOccupancy {
public:
    SocketOccupancy(const WorkspaceModel& workspace, const BlockDefinitionMap& definitions);

    // The block's filled sockets; empty for a block without children.
    const PlacedBlockState::ChildBlocks& childBlocks(const Uuid& blockID) const;

private:
    std::unordered_map<Uuid, PlacedBlockState::ChildBlocks> children_;
};

// The state of that block in the document; a missing block gives the
// default state (not there, no children, the blue swatch).
PlacedBlockState placedBlockState(const Uuid& blockID, const WorkspaceModel& workspace,
                                  const BlockDefinitionMap& definitions,
                                  const SocketOccupancy& occupancy);

} // namespace quorvane
