// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainWorkspaceCopy.h"

#include <memory>

namespace quorvane {

// Copies the model, then swaps each block in the copy for a new object, because the copied map
// still shares its block pointers with the source.
WorkspaceModel plainWorkspaceCopy(const WorkspaceModel& workspace)
{
    WorkspaceModel copy = workspace;
    for (auto& [key, block] : copy.blocks) {
        auto fresh = std::make_shared<WorkspaceBlock>(block->id(), block->definitionID(), block->position().get(),
                                                      block->astNodeID().get(), block->parentBlockID().get(),
                                                      block->relativePosition().get());
        // The constructor does not take these three fields, so they are carried over separately.
        fresh->blockPosition().setSilently(block->blockPosition().get());
        fresh->isHovered().setSilently(block->isHovered().get());
        fresh->hoveredSocket().setSilently(block->hoveredSocket().get());
        block = std::move(fresh);
    }
    return copy;
}

} // namespace quorvane
