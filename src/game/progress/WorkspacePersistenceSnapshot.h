// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"
#include "core/Uuid.h"
#include "core/expression/AnyASTNode.h"
#include "core/workspace/BlockConnection.h"
#include "core/workspace/WorkspaceModel.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// What saving needs of a workspace: a copy that shares no block object with
// the live editor, and bytes that depend on the workspace's content only, so
// that "did anything change?" is one comparison of bytes.
//
// The bytes leave out everything the views measure or hover over (frames,
// socket frames, hover state) and the keys under which the maps store their
// entries; they are made anew on every call, never cached, because blocks
// are shared objects that change without the document noticing.
class WorkspacePersistenceSnapshot {
public:
    // The content of a workspace in a fixed order: each list sorted by its
    // entries' identifiers (stably, so repeated identifiers keep the order in
    // which they were met).
    struct Snapshot {
        struct Block {
            Uuid id;
            Uuid definitionID;
            Point position;
            std::optional<Uuid> astNodeID;
            std::optional<Uuid> parentBlockID; // absent for a root block
            std::optional<Point> relativePosition;

            friend bool operator==(const Block&, const Block&) = default;
        };
        struct ASTNode {
            Uuid id; // the node's own id, not the key the workspace stored it under
            AnyASTNode node;
        };

        std::vector<Block> blocks;
        std::vector<BlockConnection> connections;
        std::vector<ASTNode> astNodes;
        std::vector<Uuid> rootNodeIDs;
    };

    WorkspacePersistenceSnapshot() = delete;

    // New block objects (unmeasured, not hovered) keyed by their own ids, and
    // the connections, nodes and root ids copied as values. Two blocks with
    // one id under different keys become one: the one stored under its own
    // id, else the one under the smaller key.
    static WorkspaceModel detachedCopy(const WorkspaceModel& workspace);

    static Snapshot make(const WorkspaceModel& workspace);

    // Compact JSON of the snapshot with the keys of every object, at every
    // depth, in ascending order:
    //   {"astNodes":[{"id","node"}...],"blocks":[{"astNodeID","definitionID","id",
    //    "parentBlockID","position","relativePosition"}...],"connections":[...],"rootNodeIDs":[...]}
    // Absent optional fields are left out. Nothing when the workspace has no
    // JSON form (a Number node that is not finite).
    static std::optional<std::string> encodedData(const WorkspaceModel& workspace);
};

} // namespace quorvane
