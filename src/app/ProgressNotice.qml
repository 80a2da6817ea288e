// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// Tells the player what became of the saved progress, so nothing is lost
// without a word: files that could not be read at start (kept aside, or
// left untouched when they could not be moved), a save that failed and why,
// or that saving works again. One paragraph each, until dismissed.
Item {
    id: root

    required property var texts
    required property var keptAsideFiles
    required property var untouchedFiles
    // Empty when saving has nothing to report.
    required property string saveNoticeKey
    required property string saveNoticeArgument

    signal dismissed()

    // The paths and the system's words come from outside the game: they fill
    // "%1" as they are (a function, so "$&" and the like stay literal).
    function filled(key, argument) {
        return (root.texts[key] ?? "").replace("%1", () => argument)
    }

    readonly property var paragraphs: {
        const kept = Array.from(root.keptAsideFiles, file => root.filled("progress_file_kept_aside", file))
        const untouched = Array.from(root.untouchedFiles, file => root.filled("progress_file_left_untouched", file))
        const saving = root.saveNoticeKey !== "" ? [root.filled(root.saveNoticeKey, root.saveNoticeArgument)] : []
        return kept.concat(untouched, saving)
    }

    objectName: "progressNoticeView"

    // Darker than a question's dimming: the notice can come over a busy
    // level screen, and its words are the ones that must be read.
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.75)
        MouseArea { anchors.fill: parent }
    }

    GlassPanel {
        objectName: "progressNoticePanel"
        anchors.centerIn: parent
        // Over a level screen the canvas's own words would read through it.
        floating: true
        width: Math.min(parent.width - 80, 640)
        height: column.implicitHeight + 48

        Column {
            id: column

            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16

            Repeater {
                model: root.paragraphs
                Text {
                    required property string modelData
                    objectName: "progressNoticeText"
                    width: column.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: modelData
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
