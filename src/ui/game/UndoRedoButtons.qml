// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// Undo and redo buttons with Ctrl+Z and Ctrl+Shift+Z. Each is disabled, with
// its shortcut, exactly while its stack is empty. They only report: undo() and
// redo() are the owner's to carry out. Every use bounces its symbol and gives
// one haptic tick. They are drawn as standard glass buttons, the look of the
// header they stand in: Qt Quick has no style a row could hand to its buttons.
Row {
    id: root

    required property bool canUndo
    required property bool canRedo
    // Whether the shortcuts are the player's now: not while anything covers
    // the level, which then shows a workspace they would change unseen.
    property bool shortcutsEnabled: true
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

    // A glass button whose symbol, not the button, bounces on each use.
    component HistoryButton: GlassButtonStyle {
        id: button

        required property string symbol
        required property int trigger

        contentItem: Item {
            implicitWidth: symbolIcon.width
            implicitHeight: symbolIcon.height
            opacity: button.enabled ? 1 : 0.4

            SymbolIcon {
                id: symbolIcon

                objectName: "symbol"
                anchors.centerIn: parent
                symbol: button.symbol
                transform: PulseModifier {
                    target: symbolIcon
                    trigger: button.trigger
                    targetScale: 1.2
                }
            }
        }
    }

    HistoryButton {
        objectName: "undoButton"
        symbol: "arrow.uturn.backward"
        trigger: root.undoTrigger
        enabled: root.canUndo
        Accessible.name: "Undo"
        onClicked: root.performUndo()
    }

    HistoryButton {
        objectName: "redoButton"
        symbol: "arrow.uturn.forward"
        trigger: root.redoTrigger
        enabled: root.canRedo
        Accessible.name: "Redo"
        onClicked: root.performRedo()
    }

    Shortcut {
        sequence: "Ctrl+Z"
        enabled: root.canUndo && root.shortcutsEnabled
        onActivated: root.performUndo()
    }

    Shortcut {
        sequence: "Ctrl+Shift+Z"
        enabled: root.canRedo && root.shortcutsEnabled
        onActivated: root.performRedo()
    }

    GameHaptic {
        event: HapticEvent.UndoRedo
        trigger: root.undoTrigger + root.redoTrigger
    }
}
