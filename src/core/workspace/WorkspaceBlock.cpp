// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/workspace/WorkspaceBlock.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <utility>

namespace quorvane {

// Builds placed blocks, tests them against a pointer position and converts them to and from JSON.
// The hover tests read the frames last stored in blockPosition, so they find nothing until the
// block's view has measured itself. Reading goes through this constructor and then fills in the
// measured and hover state silently, since the constructor does not take it.
WorkspaceBlock::WorkspaceBlock(Uuid id, Uuid definitionID, Point position, std::optional<Uuid> astNodeID,
                               std::optional<Uuid> parentBlockID, std::optional<Point> relativePosition)
    : id_(id)
    , definitionID_(definitionID)
    , position_(position)
    , astNodeID_(astNodeID)
    , parentBlockID_(parentBlockID)
    , relativePosition_(relativePosition)
{
}

bool WorkspaceBlock::updateHover(Point point)
{
    isHovered_.set(blockPosition_.get().frame.contains(point));
    return isHovered_.get();
}

// The block's own frame is tested first, so a socket frame reaching outside it cannot be hit
// there. isHovered is stored before hoveredSocket, so for a moment the new hover state stands
// beside the old socket.
std::optional<Uuid> WorkspaceBlock::updateHoveredSocket(Point point, const SocketIDs& socketsToSkip)
{
    std::optional<Uuid> found;
    if (updateHover(point)) {
        for (const auto& [socketID, frame] : blockPosition_.get().socketsPositions) {
            // A skipped socket does not end the search: where two frames overlap, a free socket is
            // still found under a filled one.
            if (frame.contains(point) && !socketsToSkip.contains(socketID)) {
                found = socketID;
                break;
            }
        }
    }
    // Set once, after the search, so that moving from one socket to another is a single change
    // without a passing none.
    hoveredSocket_.set(found);
    return found;
}

std::shared_ptr<WorkspaceBlock> decodeJson(const JsonReader& json, JsonTag<std::shared_ptr<WorkspaceBlock>>)
{
    // Sequenced one by one so that the first failure reported is the first key in reading order.
    const auto id = json.required<Uuid>("id");
    const auto definitionID = json.required<Uuid>("definitionID");
    const auto position = json.required<Point>("_position");
    const auto astNodeID = json.optional<Uuid>("_astNodeID");
    const auto parentBlockID = json.optional<Uuid>("_parentBlockID");
    const auto relativePosition = json.optional<Point>("_relativePosition");
    auto blockPosition = json.required<BlockPosition>("_blockPosition");
    const auto isHovered = json.required<bool>("_isHovered");
    const auto hoveredSocket = json.optional<Uuid>("_hoveredSocket");

    // The arguments of a call have no fixed order of evaluation, so the values are read
    // beforehand.
    auto block = std::make_shared<WorkspaceBlock>(id, definitionID, position, astNodeID, parentBlockID,
                                                  relativePosition);
    block->blockPosition().setSilently(std::move(blockPosition));
    block->isHovered().setSilently(isHovered);
    block->hoveredSocket().setSilently(hoveredSocket);
    return block;
}

Json encodeJson(const WorkspaceBlock& block)
{
    return JsonObjectWriter()
        .write("id", block.id())
        .write("definitionID", block.definitionID())
        .write("_position", block.position().get())
        .write("_astNodeID", block.astNodeID().get())
        .write("_parentBlockID", block.parentBlockID().get())
        .write("_relativePosition", block.relativePosition().get())
        .write("_blockPosition", block.blockPosition().get())
        .write("_isHovered", block.isHovered().get())
        .write("_hoveredSocket", block.hoveredSocket().get())
        .writeJson("_$observationRegistrar", Json::object())
        .take();
}

// Writes the whole block, not a reference, so two pointers to one block read back as two separate
// objects.
Json encodeJson(const std::shared_ptr<WorkspaceBlock>& block)
{
    return encodeJson(*block);
}

} // namespace quorvane
