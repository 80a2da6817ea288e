// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Quorvane.UI

// An "Options" button whose menu offers to duplicate or delete one placed
// block. It only reports the choice; the block id is the host's to use.
Button {
    id: root

    required property string blockId

    signal duplicate
    signal deleteBlock

    text: qsTr("Options")
    onClicked: menu.open()

    Menu {
        id: menu

        objectName: "menu"
        y: root.height

        MenuItem {
            objectName: "duplicateItem"
            text: qsTr("Duplicate")
            onTriggered: root.duplicate()
        }

        MenuItem {
            id: deleteItem

            objectName: "deleteItem"
            text: qsTr("Delete")
            onTriggered: root.deleteBlock()
            // A destructive command reads as one.
            contentItem: Text {
                text: deleteItem.text
                textFormat: Text.PlainText
                font: deleteItem.font
                color: ThemeColor.destructive
                leftPadding: deleteItem.leftPadding
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
