// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Observed.h"
#include "core/workspace/WorkspaceModel.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quorvane {

// The undo and redo history of one workspace: two stacks of whole documents,
// the most recent last. It knows nothing of edits and keeps exactly what it
// is given, so callers hand it copies that share no block with the live
// workspace (WorkspaceCopy), or later edits would rewrite the history.
// Snapshots may share blocks with one another; one taken back out is
// unshared before it becomes the workspace.
//
// The three properties are observed. A write through set() notifies only when
// the value changes (stacks compare element by element, by document
// equality); record, undo, redo and clear always notify every stack they
// touch, even one that stays empty. canUndo and canRedo follow undoStack and
// redoStack.
class UndoManager {
public:
    UndoManager() = default;
    UndoManager(const UndoManager&) = delete;
    UndoManager& operator=(const UndoManager&) = delete;

    // The most snapshots record keeps on the undo stack (50 to begin with).
    Observed<std::int64_t>& maxUndoActions() noexcept { return maxUndoActions_; }
    const Observed<std::int64_t>& maxUndoActions() const noexcept { return maxUndoActions_; }
    Observed<std::vector<WorkspaceModel>>& undoStack() noexcept { return undoStack_; }
    const Observed<std::vector<WorkspaceModel>>& undoStack() const noexcept { return undoStack_; }
    Observed<std::vector<WorkspaceModel>>& redoStack() noexcept { return redoStack_; }
    const Observed<std::vector<WorkspaceModel>>& redoStack() const noexcept { return redoStack_; }

    // Pushes the state before an edit and forgets the redo side. Past the
    // limit it drops exactly one snapshot, the oldest, so a stack already
    // longer than a newly lowered limit shrinks by one per record. The
    // snapshots it lets go (the oldest, the redo side) are handed back: on a
    // large level destroying them costs about as much as making a copy, and
    // the caller may rather do that once the edit is over.
    std::vector<WorkspaceModel> record(WorkspaceModel snapshot);

    bool canUndo() const noexcept { return !undoStack_.get().empty(); }
    bool canRedo() const noexcept { return !redoStack_.get().empty(); }

    // The model to restore, with current kept for redo; nothing (and no
    // change) when there is no history.
    std::optional<WorkspaceModel> undo(WorkspaceModel current);
    // The same in the other direction. It does not apply the limit: each
    // redo moves back a snapshot an undo took, so the undo stack stays within it.
    std::optional<WorkspaceModel> redo(WorkspaceModel current);

    void clear();

private:
    static std::optional<WorkspaceModel> swap(Observed<std::vector<WorkspaceModel>>& from,
                                              Observed<std::vector<WorkspaceModel>>& to, WorkspaceModel current);

    Observed<std::int64_t> maxUndoActions_{50};
    Observed<std::vector<WorkspaceModel>> undoStack_;
    Observed<std::vector<WorkspaceModel>> redoStack_;
};

} // namespace quorvane
