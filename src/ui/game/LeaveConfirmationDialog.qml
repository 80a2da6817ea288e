// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The question before an unfinished level is left with changes: save and
// leave, leave without saving, or stay. It only reports the answer. It takes
// the keyboard as it appears, on the answer it draws as the default, marked
// so: Space or Return there saves, Escape stays.
FocusScope {
    id: root

    signal saveAndLeave
    signal leaveWithoutSaving
    signal stay

    // An answer that leaves takes the question away from the next frame on;
    // the level is left only then, since leaving can hold the interface
    // thread while the board is made. Clicks meanwhile still stop here.
    property bool answered: false

    function leaveSo(answer) {
        if (root.answered)
            return
        root.answered = true
        answerShown.run(answer)
    }

    AfterShownFrame {
        id: answerShown

        item: root
    }

    function takeKeyboard() {
        saveButton.forceActiveFocus(Qt.PopupFocusReason)
    }

    // The question itself, not only its answers, reaches a screen reader.
    Accessible.role: Accessible.Dialog
    Accessible.name: "Save progress before leaving?"
    Accessible.description: "This level is not complete yet."

    Rectangle {
        anchors.fill: parent
        visible: !root.answered
        color: Qt.rgba(0, 0, 0, 0.4)
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    GlassPanel {
        objectName: "leaveQuestionPanel"
        anchors.centerIn: parent
        visible: !root.answered
        width: column.implicitWidth + 48
        height: column.implicitHeight + 48
        floating: true

        Column {
            id: column

            anchors.centerIn: parent
            spacing: 14

            Text {
                text: "Save progress before leaving?"
                textFormat: Text.PlainText
                font.pixelSize: TextStyles.title2
                font.weight: Font.DemiBold
                color: ThemeColor.primaryText
            }
            Text {
                text: "This level is not complete yet."
                textFormat: Text.PlainText
                font.pixelSize: TextStyles.headline
                color: ThemeColor.secondaryText
            }
            Row {
                spacing: 12

                GlassButtonStyle {
                    id: saveButton

                    objectName: "saveAndLeaveButton"
                    variant: GlassButtonStyle.Accent
                    text: "Save and leave"
                    focus: true
                    onClicked: root.leaveSo(() => root.saveAndLeave())
                }
                GlassButtonStyle {
                    objectName: "leaveWithoutSavingButton"
                    text: "Leave without saving"
                    contentItem: Text {
                        text: "Leave without saving"
                        textFormat: Text.PlainText
                        color: ThemeColor.destructive
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: root.leaveSo(() => root.leaveWithoutSaving())
                }
                GlassButtonStyle {
                    objectName: "stayButton"
                    text: "Stay"
                    onClicked: root.stay()
                }
            }
        }
    }

    Keys.onEscapePressed: {
        if (!root.answered)
            root.stay()
    }
}
