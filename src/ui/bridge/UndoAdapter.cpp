// SPDX-License-Identifier: GPL-3.0-or-later
#include "UndoAdapter.h"

namespace quorvane {

// Turns the change notifications of the undo and redo stacks into signals for two flags. Each
// subscription gives follow the flag last announced and the value now, so an undo stack of 0, 1,
// 2, 1, 0 entries announces canUndo twice: at the first push and the last pop.
UndoAdapter::UndoAdapter(UndoManager& undoManager, QObject* parent)
    : QObject(parent)
    , undoManager_(undoManager)
    , canUndo_(undoManager.canUndo())
    , canRedo_(undoManager.canRedo())
{
    subscriptions_.push_back(undoManager.undoStack().didChange().connect(
        [this] { follow(canUndo_, undoManager_.canUndo(), &UndoAdapter::canUndoChanged); }));
    subscriptions_.push_back(undoManager.redoStack().didChange().connect(
        [this] { follow(canRedo_, undoManager_.canRedo(), &UndoAdapter::canRedoChanged); }));
}

UndoAdapter::~UndoAdapter() = default;

bool UndoAdapter::canUndo() const
{
    return undoManager_.canUndo();
}

bool UndoAdapter::canRedo() const
{
    return undoManager_.canRedo();
}

void UndoAdapter::follow(bool& stored, bool current, void (UndoAdapter::*changed)())
{
    if (stored == current)
        return;
    stored = current;
    emit(this->*changed)();
}

} // namespace quorvane
