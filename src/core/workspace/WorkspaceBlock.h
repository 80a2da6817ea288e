// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"
#include "core/JsonFwd.h"
#include "core/Observed.h"
#include "core/Uuid.h"
#include "core/workspace/BlockPosition.h"

#include <memory>
#include <optional>
#include <unordered_set>

namespace quorvane {

// One block placed on the workspace canvas: the document's only reference
// object. Documents hold blocks by shared pointer, and a plain copy of a
// document shares them: a property written through one copy shows in all.
//
// `id` and `definitionID` never change. The seven other properties are
// observed (see Observed): a write of an equal value is silent, any other
// write notifies once, and modify() always notifies. position, astNodeID,
// parentBlockID and relativePosition are changed by the document's edits;
// blockPosition by the block's view when it measures itself; isHovered and
// hoveredSocket only by the two hover tests, so the last result stays (and is
// saved) until the next test.
class WorkspaceBlock {
public:
    using SocketIDs = std::unordered_set<Uuid>;

    // Not hovered, no hovered socket, the zero frame and no socket frames.
    // Notifies no one.
    WorkspaceBlock(Uuid id, Uuid definitionID, Point position, std::optional<Uuid> astNodeID,
                   std::optional<Uuid> parentBlockID, std::optional<Point> relativePosition);
    WorkspaceBlock(const WorkspaceBlock&) = delete;
    WorkspaceBlock& operator=(const WorkspaceBlock&) = delete;

    const Uuid& id() const noexcept { return id_; }
    const Uuid& definitionID() const noexcept { return definitionID_; }

    // Where the block stands, in workspace coordinates.
    Observed<Point>& position() noexcept { return position_; }
    const Observed<Point>& position() const noexcept { return position_; }
    // The expression node built for the block.
    Observed<std::optional<Uuid>>& astNodeID() noexcept { return astNodeID_; }
    const Observed<std::optional<Uuid>>& astNodeID() const noexcept { return astNodeID_; }
    // The block whose socket holds this one; none for a root block.
    Observed<std::optional<Uuid>>& parentBlockID() noexcept { return parentBlockID_; }
    const Observed<std::optional<Uuid>>& parentBlockID() const noexcept { return parentBlockID_; }
    // Offset from the parent's position; written together with parentBlockID.
    Observed<std::optional<Point>>& relativePosition() noexcept { return relativePosition_; }
    const Observed<std::optional<Point>>& relativePosition() const noexcept { return relativePosition_; }
    Observed<BlockPosition>& blockPosition() noexcept { return blockPosition_; }
    const Observed<BlockPosition>& blockPosition() const noexcept { return blockPosition_; }
    Observed<bool>& isHovered() noexcept { return isHovered_; }
    const Observed<bool>& isHovered() const noexcept { return isHovered_; }
    Observed<std::optional<Uuid>>& hoveredSocket() noexcept { return hoveredSocket_; }
    const Observed<std::optional<Uuid>>& hoveredSocket() const noexcept { return hoveredSocket_; }

    bool isRootBlock() const noexcept { return !parentBlockID_.get().has_value(); }
    bool isChildBlock() const noexcept { return parentBlockID_.get().has_value(); }

    // Stores whether the measured frame contains the point (notifying only on
    // a change) and returns it. Leaves hoveredSocket alone.
    bool updateHover(Point point);
    // Runs updateHover; when hovered, the first socket frame in the map's
    // order that contains the point and is not in socketsToSkip (sockets that
    // already hold a child) becomes hoveredSocket. Otherwise hoveredSocket
    // becomes none. Returns the new hoveredSocket.
    std::optional<Uuid> updateHoveredSocket(Point point, const SocketIDs& socketsToSkip);

    // Blocks are the same block when their ids are equal, whatever else differs.
    friend bool operator==(const WorkspaceBlock& a, const WorkspaceBlock& b) noexcept { return a.id_ == b.id_; }

private:
    Uuid id_;
    Uuid definitionID_;
    Observed<Point> position_;
    Observed<std::optional<Uuid>> astNodeID_;
    Observed<std::optional<Uuid>> parentBlockID_;
    Observed<std::optional<Point>> relativePosition_;
    Observed<BlockPosition> blockPosition_;
    Observed<bool> isHovered_{false};
    Observed<std::optional<Uuid>> hoveredSocket_;
};

// The observed properties are saved under their backing names ("_position",
// ...), followed by "_$observationRegistrar": {} which stands for the
// observation state, carries nothing and is never read. Optional properties
// are left out when absent and read as absent when missing or null. Reading
// makes a new object and notifies no one.
std::shared_ptr<WorkspaceBlock> decodeJson(const JsonReader& json, JsonTag<std::shared_ptr<WorkspaceBlock>>);
Json encodeJson(const WorkspaceBlock& block);
// The form documents write their shared blocks in; the pointer is never null.
Json encodeJson(const std::shared_ptr<WorkspaceBlock>& block);

} // namespace quorvane
