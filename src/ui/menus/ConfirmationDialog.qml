// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// A question with a destructive answer and a cancel answer over a dimmed
// window. Escape, like the cancel button, cancels. It only reports the answer.
Item {
    id: root

    property string title
    property string message
    property string confirmText
    property string cancelText

    signal confirmed
    signal cancelled

    // For its owner as it comes: the keyboard goes to the cancel answer,
    // the one that changes nothing.
    function takeKeyboard() {
        cancelButton.forceActiveFocus(Qt.PopupFocusReason)
    }

    focus: visible
    // The question itself, not only its answers, reaches a screen reader.
    Accessible.role: Accessible.Dialog
    Accessible.name: root.title
    Accessible.description: root.message
    Keys.onEscapePressed: root.cancelled()

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.4)
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }

    // The words' natural widths, measured apart from the layout: a panel
    // sized by its own wrapped text chases its tail, and a long message
    // brought the window down that way.
    TextMetrics {
        id: titleWidth
        font: titleText.font
        text: root.title
    }
    TextMetrics {
        id: messageWidth
        font: messageText.font
        text: root.message
    }

    GlassPanel {
        anchors.centerIn: parent
        width: Math.min(Math.max(buttons.implicitWidth, Math.min(560, Math.max(titleWidth.advanceWidth, messageWidth.advanceWidth)), 320) + 48,
                        root.width - 32)
        height: column.implicitHeight + 48
        floating: true

        Column {
            id: column

            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 14

            Text {
                id: titleText
                objectName: "dialogTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.title
                textFormat: Text.PlainText
                font.pixelSize: TextStyles.title2
                font.weight: Font.DemiBold
                color: ThemeColor.primaryText
            }
            Text {
                id: messageText
                objectName: "dialogMessage"
                visible: root.message !== ""
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.message
                textFormat: Text.PlainText
                font.pixelSize: TextStyles.subheadline
                color: ThemeColor.secondaryText
            }
            Row {
                id: buttons
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12

                GlassButtonStyle {
                    id: cancelButton
                    objectName: "dialogCancel"
                    text: root.cancelText
                    onClicked: root.cancelled()
                }
                GlassButtonStyle {
                    objectName: "dialogConfirm"
                    text: root.confirmText
                    contentItem: Text {
                        text: root.confirmText
                        textFormat: Text.PlainText
                        color: ThemeColor.destructive
                        font.weight: Font.DemiBold
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: root.confirmed()
                }
            }
        }
    }
}
