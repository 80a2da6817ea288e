// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Quorvane.UI

// The modal sheet in which the player changes a placed Number block's value
// or a Color block's colour. It opens on creation. A change is one undoable
// edit: the undo checkpoint, the value, then the sheet closes. "Done" and
// Escape only close it. Closed, at once and with its dimming, it emits
// dismiss(); the presenter destroys it after that.
Popup {
    id: root

    required property string blockId
    // "number" or "color".
    required property string editorKind
    required property WorkspaceAdapter workspace

    signal dismiss

    function commitNumber(value) {
        workspace.runUndoCheckpoint()
        workspace.setNumberValue(blockId, value)
        close()
    }

    function commitColor(colorName) {
        workspace.runUndoCheckpoint()
        workspace.setColorValue(blockId, colorName)
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    padding: 0
    focus: true
    closePolicy: Popup.CloseOnEscape
    Component.onCompleted: {
        // The sheet itself (a dialog to a screen reader), not only its parts,
        // reaches a screen reader, by its title.
        contentItem.parent.Accessible.name = title.text
        contentItem.parent.objectName = "valuePicker"
        open()
    }
    onClosed: dismiss()

    background: Rectangle {
        radius: 16
        color: ThemeColor.backgroundSecondary
        border.width: 1
        border.color: ThemeColor.borderDefault
    }

    contentItem: Column {
        Item {
            width: parent.width
            height: Math.max(doneButton.implicitHeight, title.implicitHeight) + 16

            BorderedButton {
                id: doneButton

                objectName: "doneButton"
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, title.x - 2 * x)
                text: qsTr("Done")
                onClicked: root.close()
            }

            Text {
                id: title

                anchors.centerIn: parent
                text: qsTr("Edit Value")
                textFormat: Text.PlainText
                color: ThemeColor.textOnMaterial
                font.pixelSize: TextStyles.headline
                font.weight: Font.DemiBold
            }
        }

        // The editor's first control has the keyboard as the sheet opens.
        Loader {
            objectName: "editor"
            focus: true
            sourceComponent: root.editorKind === "number" ? numberEditor : colorGrid
        }
    }

    Component {
        id: numberEditor

        NumberValueEditorView {
            width: 320
            value: root.workspace.numberValue(root.blockId)
            onCommit: value => root.commitNumber(value)
        }
    }

    Component {
        id: colorGrid

        ColorGridPickerView {
            columns: 4
            minimumColumnWidth: 10
            columnSpacing: 12
            onColorSelected: colorName => root.commitColor(colorName)
        }
    }
}
