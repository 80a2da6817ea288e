// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// Tells the player what became of the saved progress, so nothing is lost
// without a word: files that could not be read at start (kept aside, or
// left untouched when they could not be moved), files whose other names the
// next save leaves behind, what became of the files while the game ran (a
// link kept aside, the folder moved, sessions kept aside), a save that
// failed and why, or that saving works again; and what became of the
// preferences, or that this run keeps nothing. One paragraph each, until
// dismissed.
Item {
    id: root

    required property var texts
    required property var keptAsideFiles
    required property var untouchedFiles
    required property var hardLinkedFiles
    // Further paragraphs: {key, argument, detail} (see the navigation's
    // furtherNotices).
    required property var furtherNotices
    // Empty when saving has nothing to report.
    required property string saveNoticeKey
    required property string saveNoticeArgument

    signal dismissed()

    // For its owner as it comes: the keyboard goes to its one button.
    function takeKeyboard() {
        button.forceActiveFocus(Qt.PopupFocusReason)
    }

    // Each paragraph as its text and what fills its "%1": a file or folder,
    // except for a failure that only the system's own words describe.
    readonly property var paragraphs: {
        const paragraph = (key, argument) => ({
            template: root.texts[key] ?? "",
            argument: argument,
            argumentIsPath: key !== "progress_save_failed_other"
        })
        const kept = Array.from(root.keptAsideFiles, file => paragraph("progress_file_kept_aside", file))
        const untouched = Array.from(root.untouchedFiles, file => paragraph("progress_file_left_untouched", file))
        const linked = Array.from(root.hardLinkedFiles, file => paragraph("progress_file_hard_linked", file))
        const saving = root.saveNoticeKey !== "" ? [paragraph(root.saveNoticeKey, root.saveNoticeArgument)] : []
        // The system's words fill a "%2" before the path goes in.
        const further = Array.from(root.furtherNotices, notice => ({
            template: (root.texts[notice.key] ?? "").replace("%2", () => notice.detail),
            argument: notice.argument,
            argumentIsPath: notice.argument !== ""
        }))
        return kept.concat(untouched, linked, further, saving)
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
                NoticeParagraph {
                    required property var modelData
                    objectName: "progressNoticeParagraph"
                    width: column.width
                    template: modelData.template
                    argument: modelData.argument
                    argumentIsPath: modelData.argumentIsPath
                }
            }
            GlassButtonStyle {
                id: button
                objectName: "progressNoticeButton"
                anchors.horizontalCenter: parent.horizontalCenter
                variant: GlassButtonStyle.Accent
                text: root.texts.common_continue ?? ""
                onClicked: root.dismissed()
            }
        }
    }
}
