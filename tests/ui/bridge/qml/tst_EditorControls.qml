// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI
import Quorvane.Testing

// The header's controls as the game screen wires them: enabled states from
// the undo adapter, actions into the session and the workspace.
Item {
    id: root

    width: 400
    height: 100

    UndoRedoButtons {
        id: undoRedo

        canUndo: EditorSession.undo.canUndo
        canRedo: EditorSession.undo.canRedo
        onUndo: EditorSession.undoStep()
        onRedo: EditorSession.redoStep()
    }

    ZoomControls {
        id: zoom

        x: 200
        onTapMinus: zoomBy(0.9)
        onTapPlus: zoomBy(1.1)
        onTapFit: EditorSession.workspace.zoomToFit()

        function zoomBy(factor) {
            const workspace = EditorSession.workspace
            const size = workspace.viewportSize
            workspace.zoom(workspace.viewportScale * factor, Qt.point(size.width / 2, size.height / 2))
        }
    }

    SignalSpy {
        id: undoSpy

        target: undoRedo
        signalName: "undo"
    }

    SignalSpy {
        id: redoSpy

        target: undoRedo
        signalName: "redo"
    }

    SignalSpy {
        id: versionSpy

        target: EditorSession.workspace
        signalName: "workspaceVersionChanged"
    }

    TestCase {
        name: "EditorControls"
        when: windowShown

        function init() {
            EditorSession.reset()
            undoSpy.clear()
            redoSpy.clear()
            versionSpy.clear()
        }

        function test_buttonsFollowTheHistory() {
            const undoButton = findChild(undoRedo, "undoButton")
            const redoButton = findChild(undoRedo, "redoButton")
            verify(!undoButton.enabled)
            verify(!redoButton.enabled)

            EditorSession.placeBlock()
            verify(undoButton.enabled)
            verify(!redoButton.enabled)

            mouseClick(undoButton)
            compare(EditorSession.workspace.blockCount, 0)
            verify(!undoButton.enabled)
            verify(redoButton.enabled)

            mouseClick(redoButton)
            compare(EditorSession.workspace.blockCount, 1)
            verify(undoButton.enabled)
            verify(!redoButton.enabled)
        }

        // Each shortcut follows its own side of the history: while that side
        // is empty it reports nothing and edits nothing, even with the other
        // side full; once the side holds a step, the same keys work.
        function test_shortcutsDoNothingWhileDisabled_data() {
            return [
                { tag: "undo", modifiers: Qt.ControlModifier, spy: undoSpy,
                  disable: () => { EditorSession.placeBlock(); EditorSession.undoStep() },
                  enable: () => EditorSession.placeBlock() },
                { tag: "redo", modifiers: Qt.ControlModifier | Qt.ShiftModifier, spy: redoSpy,
                  disable: () => EditorSession.placeBlock(),
                  enable: () => EditorSession.undoStep() },
            ]
        }

        function test_shortcutsDoNothingWhileDisabled(data) {
            data.disable()
            versionSpy.clear()
            keyClick(Qt.Key_Z, data.modifiers)
            wait(0)
            compare(data.spy.count, 0)
            compare(versionSpy.count, 0)

            data.enable()
            versionSpy.clear()
            keyClick(Qt.Key_Z, data.modifiers)
            compare(data.spy.count, 1)
            compare(versionSpy.count, 1)
        }

        function test_zoomControlsMoveTheViewport() {
            const workspace = EditorSession.workspace
            mouseClick(findChild(zoom, "zoomInButton"))
            fuzzyCompare(workspace.viewportScale, 1.1, 1e-9)
            mouseClick(findChild(zoom, "zoomOutButton"))
            fuzzyCompare(workspace.viewportScale, 0.99, 1e-9)
            mouseClick(findChild(zoom, "fitButton"))
            // Fitting an empty workspace resets the viewport.
            compare(workspace.viewportScale, 1)
        }
    }
}
