// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Uuid.h"
#include "core/catalogue/TypeValidator.h"
#include "core/expression/BasicColor.h"
#include "core/workspace/BlockConnection.h"
#include "core/workspace/WorkspaceBlock.h"
#include "core/workspace/WorkspaceModel.h"
#include "game/session/HintResult.h"

#include <memory>
#include <optional>
#include <unordered_set>

namespace quorvane {

// Compares the player's workspace with the level's reference workspace and
// picks the single most useful hint. Pure: both workspaces are only read.
//
// The comparison is deliberately lenient where the solution leaves freedom:
// the order of the Color rules is not judged (rules pair by colour, wherever
// they stand), and blocks the solution has no place for (extra rules, loose
// blocks, a filled socket the solution leaves empty) are never reported.
class HintEngine {
public:
    using BlockDefinitions = TypeValidator::BlockDefinitions;
    using UsedBlockIDs = std::unordered_set<Uuid>;

    // The first difference, by precedence: a reference Color rule without a
    // player rule of its colour; then the first empty or wrongly filled
    // socket, walking all paired rules breadth first (every rule's top level
    // before anything deeper; sockets in their definition's order); then the
    // first differing value in that same order; else "Structure looks good!".
    //
    // Pairing: each reference Color root, in reading order, takes the first
    // unused player Color root, in reading order, of the same colour. Roots
    // whose definition is not registered are no Color roots. Walking stops
    // at a pair it has already walked, so even a damaged document with
    // cyclic connections on both sides ends.
    static HintResult hintStructural(const WorkspaceModel& player, const WorkspaceModel& reference,
                                     const BlockDefinitions& definitions);

    // The value hint for the player's block when its value differs from the
    // reference block's: a Number's value (exactly, no tolerance), a
    // variable's name or a Color's colour. Nothing when they agree, when
    // either block lacks its node, when the nodes are of different kinds, or
    // for any other kind of node.
    static std::optional<HintResult> hintValueCheck(const WorkspaceBlock& referenceBlock,
                                                    const WorkspaceBlock& playerBlock,
                                                    const WorkspaceModel& referenceWorkspace,
                                                    const WorkspaceModel& playerWorkspace);

    // The first candidate, in list order, that is not used and whose Color
    // node (present in the workspace) has the colour; null when none has.
    static std::shared_ptr<WorkspaceBlock> findMatchingColorRoot(const WorkspaceModel::Blocks& candidates,
                                                                 const UsedBlockIDs& used,
                                                                 const WorkspaceModel& workspace, BasicColor color);

    // Whether the connection plugs a child into that socket of that block.
    static bool connectionTargetsSocket(const BlockConnection& connection, const Uuid& blockID,
                                        const Uuid& socketID);
};

} // namespace quorvane
