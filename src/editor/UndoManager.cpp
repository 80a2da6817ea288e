// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/UndoManager.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace quorvane {

namespace {

using Stack = std::vector<WorkspaceModel>;

// Moves whole document snapshots between two observed stacks. record pushes onto the undo stack
// and drains the redo stack into its result, while undo and redo are the same swap run in opposite
// directions.
void empty(Observed<Stack>& stack)
{
    stack.modify([](Stack& snapshots) { snapshots.clear(); });
}

} // namespace

Stack UndoManager::record(WorkspaceModel snapshot)
{
    Stack released;
    undoStack_.modify([&](Stack& snapshots) { snapshots.push_back(std::move(snapshot)); });
    // Tested after the push: with a limit of 50 the 51st snapshot makes 50 < 51 true and the front
    // one leaves. The signed cast keeps a negative limit below every size.
    if (maxUndoActions_.get() < static_cast<std::int64_t>(undoStack_.get().size()))
        undoStack_.modify([&](Stack& snapshots) {
            released.push_back(std::move(snapshots.front()));
            snapshots.erase(snapshots.begin());
        });
    redoStack_.modify([&](Stack& snapshots) {
        std::ranges::move(snapshots, std::back_inserter(released));
        snapshots.clear();
    });
    return released;
}

std::optional<WorkspaceModel> UndoManager::undo(WorkspaceModel current)
{
    return swap(undoStack_, redoStack_, std::move(current));
}

std::optional<WorkspaceModel> UndoManager::redo(WorkspaceModel current)
{
    return swap(redoStack_, undoStack_, std::move(current));
}

void UndoManager::clear()
{
    empty(undoStack_);
    empty(redoStack_);
}

std::optional<WorkspaceModel> UndoManager::swap(Observed<Stack>& from, Observed<Stack>& to, WorkspaceModel current)
{
    // Tested before anything is pushed, since back() and pop_back() on an empty vector are
    // undefined.
    if (from.get().empty())
        return std::nullopt;
    to.modify([&](Stack& snapshots) { snapshots.push_back(std::move(current)); });
    std::optional<WorkspaceModel> restored;
    from.modify([&](Stack& snapshots) {
        restored = std::move(snapshots.back());
        snapshots.pop_back();
    });
    return restored;
}

} // namespace quorvane
