// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// Undo and redo buttons with Ctrl+Z and Ctrl+Shift+Z. Each is disabled, with
// its shortcut, exactly while its stack is empty. They only report: undo() and
// redo() are the owner's to carry out. Every use bounces its icon and gives
// one haptic tick. They are drawn as standard glass buttons, the look of the
// header they stand in: Qt Quick has no style a row could hand to its buttons.
Row {
    id: root

    required property bool canUndo
    required property bool canRedo
    // Count this view's undos and redos; they drive the bounce and the tick.
    property int undoTrigger: 0
    property int redoTrigger: 0

    signal undo
    signal redo

    function performUndo() {
        undoTrigger += 1
        undo()
    }

    function performRedo() {
        redoTrigger += 1
        redo()
    }

    spacing: 8

    GlassButtonStyle {
        id: undoButton

        objectName: "undoButton"
        icon.source: SymbolIcons.url("arrow.uturn.backward")
        enabled: root.canUndo
        Accessible.name: "Undo"
        onClicked: root.performUndo()
        transform: PulseModifier {
            target: undoButton
            trigger: root.undoTrigger
            targetScale: 1.2
        }
    }

    GlassButtonStyle {
        id: redoButton

        objectName: "redoButton"
        icon.source: SymbolIcons.url("arrow.uturn.forward")
        enabled: root.canRedo
        Accessible.name: "Redo"
        onClicked: root.performRedo()
        transform: PulseModifier {
            target: redoButton
            trigger: root.redoTrigger
            targetScale: 1.2
        }
    }

    Shortcut {
        sequence: "Ctrl+Z"
        enabled: root.canUndo
        onActivated: root.performUndo()
    }

    Shortcut {
        sequence: "Ctrl+Shift+Z"
        enabled: root.canRedo
        onActivated: root.performRedo()
    }

    GameHaptic {
        event: HapticEvent.UndoRedo
        trigger: root.undoTrigger + root.redoTrigger
    }
}
