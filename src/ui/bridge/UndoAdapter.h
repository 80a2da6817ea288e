// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ModelHeaders.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvane {

// Whether the undo history can go back or forward, for the undo and redo
// buttons. The history notifies on every push and pop of a stack; canUndo and
// canRedo only follow emptiness, so their signals fire when a stack's
// notification turns one of them over and stay quiet otherwise. The undo
// manager must outlive the adapter.
class UndoAdapter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The game's session provides the undo history.")
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY canRedoChanged)

public:
    explicit UndoAdapter(UndoManager& undoManager, QObject* parent = nullptr);
    ~UndoAdapter() override;

    UndoManager& undoManager() const noexcept { return undoManager_; }

    bool canUndo() const;
    bool canRedo() const;

signals:
    void canUndoChanged();
    void canRedoChanged();

private:
    // Stores current and emits changed when it differs from stored.
    void follow(bool& stored, bool current, void (UndoAdapter::*changed)());

    UndoManager& undoManager_;
    // The values last announced, to tell a turn-over from another push or pop.
    bool canUndo_;
    bool canRedo_;
    std::vector<Subscription> subscriptions_;
};

} // namespace quorvane
