// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The value picker's number editor: the field and "Apply". Edits stay in
// `value` until "Apply", or Return in the field, hands it to commit(); both
// wait while the field holds text that is no number.
Item {
    id: root

    // Starts at the number handed in and lives as long as the editor.
    property real value

    signal commit(real value)

    implicitWidth: column.implicitWidth + 2 * column.padding
    implicitHeight: column.implicitHeight + 2 * column.padding

    Column {
        id: column

        readonly property real padding: 16

        anchors.centerIn: parent
        width: parent.width - 2 * padding
        spacing: 16

        NumberInputView {
            id: input

            width: parent.width
            value: root.value
            onEdited: number => root.value = number
            onSubmitted: {
                if (input.acceptable)
                    root.commit(root.value)
            }
        }

        ProminentButton {
            objectName: "applyButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Apply")
            enabled: input.acceptable
            onClicked: root.commit(root.value)
        }
    }
}
