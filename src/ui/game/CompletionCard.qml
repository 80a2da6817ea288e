// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The plain completion card over a dimmed window: "Level complete!", the
// score submission's line when there is one, and continue, back to the
// levels and replay. It only reports the choice.
Item {
    id: root

    // The localizer's texts by key string.
    required property var texts
    required property string primaryButtonLabelKey
    property string statusMessage: ""

    signal continueRequested
    signal backRequested
    signal replayRequested

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.5)
    }

    // Clicks on the dimmed window do not reach the game below.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    GlassPanel {
        objectName: "completionPanel"
        anchors.centerIn: parent
        width: content.implicitWidth + 48
        height: content.implicitHeight + 48

        Column {
            id: content

            anchors.centerIn: parent
            spacing: 20

            Text {
                objectName: "completionTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Level complete!")
                textFormat: Text.PlainText
                font.pixelSize: TextStyles.title2
                color: ThemeColor.primaryText
            }

            Text {
                objectName: "completionStatus"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.statusMessage !== ""
                text: root.statusMessage
                textFormat: Text.PlainText
                font.pixelSize: TextStyles.callout
                font.weight: Font.Medium
                color: ThemeColor.secondaryText
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16

                GlassButtonStyle {
                    objectName: "continueButton"
                    text: root.texts[root.primaryButtonLabelKey] ?? ""
                    Accessible.name: text
                    onClicked: root.continueRequested()
                }
                GlassButtonStyle {
                    objectName: "backToLevelsButton"
                    text: root.texts.common_back_to_levels ?? ""
                    Accessible.name: text
                    Accessible.description: root.texts.common_back_to_levels_hint ?? ""
                    onClicked: root.backRequested()
                }
                GlassButtonStyle {
                    objectName: "replayButton"
                    text: root.texts.common_replay ?? ""
                    Accessible.name: text
                    Accessible.description: root.texts.common_replay_hint ?? ""
                    onClicked: root.replayRequested()
                }
            }
        }
    }
}
