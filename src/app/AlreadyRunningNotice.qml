// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// What a second start of the game shows instead of the game while another
// copy holds the data folder: a window of its own with the game's notice, and
// a button that closes it and so ends this copy. Shown by its launcher, once
// placed.
Window {
    id: root

    // The localizer's texts by key string.
    required property var texts
    // The data folder, as the environment named it.
    required property string folder

    width: 720
    height: panel.height + 80
    title: "Quorvane"
    color: "#0b0d12"

    GlassPanel {
        id: panel

        objectName: "alreadyRunningNotice"
        anchors.centerIn: parent
        width: parent.width - 80
        height: column.implicitHeight + 48

        Column {
            id: column

            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16

            Text {
                objectName: "alreadyRunningText"
                width: column.width
                // A path has no spaces to break at; the folder's name is no
                // markup and no replacement pattern.
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                textFormat: Text.PlainText
                text: (root.texts.game_already_running ?? "").replace("%1", () => root.folder)
                font.pixelSize: TextStyles.headline
                color: ThemeColor.primaryText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            GlassButtonStyle {
                objectName: "alreadyRunningButton"
                anchors.horizontalCenter: parent.horizontalCenter
                variant: GlassButtonStyle.Accent
                text: root.texts.common_ok ?? ""
                onClicked: root.close()
            }
        }
    }
}
