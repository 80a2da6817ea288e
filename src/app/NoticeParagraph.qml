// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI
import Quorvane.App

// One paragraph of a notice, its "%1" filled with words from outside the
// game. A file or folder path stands on a line of its own, its folders
// elided in the middle when the line is too short (its last name stays
// whole, so the player can find the file), so that it is never broken where
// a player would read two names; the system's own words simply flow with the
// sentence. Assistive technology reads the whole paragraph, path in full.
Column {
    id: root

    required property string template
    required property string argument
    property bool argumentIsPath: true

    // A function, so that "$&" and the like in the argument stay literal.
    readonly property string fullText: root.template.replace("%1", () => root.argument)
    readonly property int argumentAt: root.argumentIsPath ? root.template.indexOf("%1") : -1
    // What follows the path up to the next space (its full stop, a comma)
    // ends the path's own line: never a line of its own below it.
    readonly property string after: root.argumentAt < 0 ? "" : root.template.slice(root.argumentAt + 2)
    readonly property string closing: root.after.match(/^\S*/)[0]

    component Line: Text {
        width: root.width
        textFormat: Text.PlainText
        font.pixelSize: TextStyles.headline
        color: ThemeColor.primaryText
        Accessible.ignored: true
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: root.fullText

    Line {
        objectName: "noticeText"
        visible: text !== ""
        wrapMode: Text.Wrap
        text: root.argumentAt < 0 ? root.fullText : root.template.slice(0, root.argumentAt).trim()
    }
    Row {
        visible: root.argumentAt >= 0

        Line {
            id: path

            objectName: "noticePath"
            width: Math.min(implicitWidth, root.width - closingMark.implicitWidth)
            // Cut in the folders, never in the last name.
            text: root.argumentAt >= 0
                  ? PathElision.elide(root.argument, path.font, root.width - closingMark.implicitWidth) : ""
        }
        Line {
            id: closingMark

            objectName: "noticePathClosing"
            width: implicitWidth
            text: root.closing
        }
    }
    Line {
        objectName: "noticeText"
        visible: root.argumentAt >= 0 && text !== ""
        wrapMode: Text.Wrap
        text: root.after.slice(root.closing.length).trim()
    }
}
