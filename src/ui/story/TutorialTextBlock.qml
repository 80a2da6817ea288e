// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// A paragraph of a tutorial page: complete, or typed behind a block cursor
// while it is the block being revealed.
Row {
    id: view

    required property var block
    required property var texts
    required property TutorialPageReveal reveal
    property bool revealing: false
    // A side of a row takes the row's remaining width.
    property bool isSide: false
    property real availableWidth: 560

    readonly property string fullText: view.texts[view.block.key] ?? ""
    readonly property bool typing: view.revealing && !view.reveal.isPageFullyRevealed
                                   && view.reveal.revealedCharacterCount < view.reveal.textLength(view.block.key)

    width: isSide ? availableWidth : Math.min(560, availableWidth)
    Accessible.role: Accessible.StaticText
    Accessible.name: fullText

    Text {
        width: parent.width - cursor.width
        text: view.revealing ? view.reveal.revealedText(view.block.key, view.reveal.revealedCharacterCount)
                             : view.fullText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: ThemeColor.primaryText
        font.family: FontFamilies.monospace
        font.pixelSize: 15
        lineHeightMode: Text.FixedHeight
        lineHeight: font.pixelSize * 1.2 + 6
    }
    Text {
        id: cursor

        anchors.bottom: parent.bottom
        visible: view.typing
        text: "\u2588"
        textFormat: Text.PlainText
        color: ThemeColor.accent
        opacity: view.reveal.cursorVisible ? 1 : 0
        font.family: FontFamilies.monospace
        font.pixelSize: 15
    }
}
