// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the tst_*.qml files of this folder: the style kit's controls wired to
// the adapters over a real controller and undo history (EditorSession in QML).
#include "BridgeTestSupport.h"
#include "support/UiModule.h"
#include "ui/bridge/UndoAdapter.h"
#include "ui/bridge/WorkspaceAdapter.h"

#include <QQmlEngine>
#include <QtQuickTest>

namespace quorvane {

// The controller and the undo history with their adapters, and the undo step
// as the game screen takes it, so the controls can be driven end to end.
class EditorSession : public QObject {
    Q_OBJECT
    Q_PROPERTY(quorvane::WorkspaceAdapter* workspace READ workspace CONSTANT)
    Q_PROPERTY(quorvane::UndoAdapter* undo READ undo CONSTANT)

public:
    WorkspaceAdapter* workspace() { return &workspace_; }
    UndoAdapter* undo() { return &undo_; }

    Q_INVOKABLE void reset()
    {
        controller_.setUndoCheckpoint({});
        history_.clear();
        controller_.clearWorkspace();
        controller_.resetViewport();
    }

    // Places a Number block after recording the state before it.
    Q_INVOKABLE void placeBlock()
    {
        history_.record(controller_.workspace().get());
        testing::placeBlock(controller_, "Number", {100, 100});
    }

    // Places a block of the kind without recording history; its id.
    Q_INVOKABLE QString place(const QString& kind)
    {
        return toQString(testing::placeBlock(controller_, kind.toStdString(), {100, 100}));
    }

    Q_INVOKABLE void removeBlock(const QString& blockId) { workspace_.removeBlockTree(blockId); }

    // The undo step the game installs: each call records the workspace.
    Q_INVOKABLE void installUndoCheckpoint()
    {
        controller_.setUndoCheckpoint([this] { history_.record(controller_.workspace().get()); });
    }

    Q_INVOKABLE int undoStepCount() const { return int(history_.undoStack().get().size()); }

    Q_INVOKABLE void undoStep() { swapIn(history_.undo(controller_.workspace().get())); }
    Q_INVOKABLE void redoStep() { swapIn(history_.redo(controller_.workspace().get())); }

private:
    void swapIn(std::optional<WorkspaceModel> snapshot)
    {
        if (!snapshot)
            return;
        controller_.setWorkspace(std::move(*snapshot));
        controller_.refreshBlockCount();
        controller_.incrementASTVersion();
    }

    testing::QuietDiagnostics quiet_;
    WorkspaceController controller_{WorkspaceModel{}, ViewportState{}, WorkspaceController::defaultViewportSize,
                                    testing::builtInDefinitions()};
    UndoManager history_;
    WorkspaceAdapter workspace_{controller_};
    UndoAdapter undo_{history_};
};

class BridgeQuickTestSetup : public QObject {
    Q_OBJECT

public:
    BridgeQuickTestSetup() { qmlRegisterSingletonInstance("Quorvane.Testing", 1, 0, "EditorSession", &session_); }

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) { testing::useUiModule(*engine); }

private:
    EditorSession session_;
};

} // namespace quorvane

QUICK_TEST_MAIN_WITH_SETUP(quorvane_ui_bridge_qml, quorvane::BridgeQuickTestSetup)
#include "BridgeQuickTestMain.moc"
