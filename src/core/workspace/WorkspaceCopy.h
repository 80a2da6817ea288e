// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/workspace/WorkspaceModel.h"

#include <optional>

namespace quorvane {

// Copies of a workspace that share no block object with it, as the undo
// history keeps them.
//
// What a copy holds is defined by the document's JSON form: writing the
// workspace and reading it back. That keeps every field of every block
// (measured frames and hover state included), connection and node, the keys
// the maps store them under, and the order in which the maps yield their
// entries; it drops whatever observes the blocks. A workspace that cannot be
// written (a number that is not finite) or not read back (nodes nested deeper
// than the reader accepts) has no copy.
class WorkspaceCopy {
public:
    WorkspaceCopy() = delete;

    // The copy made by writing JSON text and reading it back.
    static std::optional<WorkspaceModel> jsonRoundTrip(const WorkspaceModel& workspace);

    // The same document as jsonRoundTrip gives, made directly at a small
    // fraction of its cost. Expression nodes are shared with the workspace
    // (they never change once made); blocks are new objects that notify no
    // one. Rare documents the direct copy cannot vouch for (a non-ASCII
    // variable name, very deep expressions) go through jsonRoundTrip.
    static std::optional<WorkspaceModel> make(const WorkspaceModel& workspace);

    // The same document as make gives, except that where the earlier copy
    // holds, under the same key, a block equal to the new copy's in every
    // field (socket frames yielded in the same order), the copy holds that
    // very object. Snapshots taken one after another share every block the
    // edit between them left alone, which makes them cheap to take and to
    // let go. Neither document's blocks may then be edited: unshare first.
    // earlierCopy is a document make gave: the nodes it holds as they are
    // now are not checked again.
    static std::optional<WorkspaceModel> make(const WorkspaceModel& workspace, const WorkspaceModel& earlierCopy);

    // The same document as make(workspace, earlierCopy) gives, its map
    // entries taken out of recycled (a document no longer needed, such as a
    // snapshot the history let go) instead of allocated afresh: what they
    // held is let go as they are filled again. Entries it does not need stay
    // in recycled; nothing is taken when the copy goes through jsonRoundTrip
    // or there is no copy. recycled is neither of the other two documents.
    static std::optional<WorkspaceModel> make(const WorkspaceModel& workspace, const WorkspaceModel& earlierCopy,
                                              WorkspaceModel& recycled);

    // Gives each block the document shares with another holder a new object
    // of its own, equal in every field, so the document can be edited.
    static void unshare(WorkspaceModel& document);
};

} // namespace quorvane
