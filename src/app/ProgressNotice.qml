// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// Tells the player, once, that saved progress could not be read and where
// the untouched file was kept, so nothing is lost without a word.
Item {
    id: root

    required property var texts
    required property var files

    signal dismissed()

    objectName: "progressNoticeView"

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.6)
        MouseArea { anchors.fill: parent }
    }

    GlassPanel {
        anchors.centerIn: parent
        width: Math.min(parent.width - 80, 640)
        height: column.implicitHeight + 48

        Column {
            id: column

            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16

            Repeater {
                model: root.files
                Text {
                    required property string modelData
                    width: column.width
                    wrapMode: Text.Wrap
                    text: (root.texts.progress_file_kept_aside ?? "").replace("%1", modelData)
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyles.headline
                    color: ThemeColor.primaryText
                }
            }
            GlassButtonStyle {
                objectName: "progressNoticeButton"
                anchors.horizontalCenter: parent.horizontalCenter
                variant: GlassButtonStyle.Accent
                text: root.texts.common_continue ?? ""
                onClicked: root.dismissed()
            }
        }
    }
}
