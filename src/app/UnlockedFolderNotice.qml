// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// What a start shows before it reads anything when the data folder cannot be
// locked: the game could not keep a second copy out, so the player chooses,
// knowingly, between playing unprotected and quitting with nothing touched.
// Shown by its launcher, once placed.
Window {
    id: root

    required property var texts
    // The data folder, as the environment named it.
    required property string folder

    // The player chose to play all the same.
    signal playChosen()

    width: 720
    height: card.height + 80
    title: "Quorvane"
    color: "#0b0d12"

    GlassPanel {
        id: card

        objectName: "unlockedFolderNotice"
        anchors.centerIn: parent
        width: parent.width - 80
        height: content.implicitHeight + 48

        Column {
            id: content

            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16

            Text {
                objectName: "unlockedFolderText"
                width: content.width
                // A folder's name is no markup and no replacement pattern.
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                textFormat: Text.PlainText
                text: (root.texts.game_folder_unlocked ?? "").replace("%1", () => root.folder)
                font.pixelSize: TextStyles.headline
                color: ThemeColor.primaryText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16

                GlassButtonStyle {
                    objectName: "unlockedFolderQuitButton"
                    text: root.texts.game_folder_unlocked_quit ?? ""
                    onClicked: root.close()
                }
                GlassButtonStyle {
                    objectName: "unlockedFolderPlayButton"
                    variant: GlassButtonStyle.Accent
                    text: root.texts.game_folder_unlocked_play ?? ""
                    onClicked: root.playChosen()
                }
            }
        }
    }
}
