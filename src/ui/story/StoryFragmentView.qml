// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import Quorvane.UI

// One story fragment, full-window: its type label and its text typed out
// character by character, then the buttons that lead on. In "sequence" mode
// it is a stage of the post-level flow, which fades the stages; in
// "standalone" mode it fades itself and offers a way back to the levels.
// A click first reveals the whole text, then acts as the primary button
// (sequence) or the back button (standalone).
Item {
    id: root

    // The localizer's texts by key string.
    required property var texts
    required property string textKey
    required property string typeLabelKey
    // "memoir" or "terminal".
    required property string fontStyle
    property string presentationMode: "sequence"
    // Whether there is a primary action at all.
    property bool hasNextLevel: true
    property string primaryButtonLabelKey: "common_continue"
    property bool reduceMotion: false

    signal nextLevel()
    signal backToLevels()

    readonly property alias typewriter: typing
    readonly property bool standalone: presentationMode === "standalone"
    readonly property bool terminal: StoryStylePalette.isTerminal(fontStyle)
    readonly property color textColor: StoryStylePalette.text(fontStyle)
    readonly property color tint: StoryStylePalette.accent(fontStyle)
    readonly property string fullText: texts[textKey] ?? ""
    readonly property string typeLabel: texts[typeLabelKey] ?? ""

    property bool isVisible: false
    // One action per view: a second click while fading out starts nothing.
    property bool hasActed: false
    property var pendingAction: null

    function handleTap() {
        if (!typing.isFullyRevealed)
            typing.revealAll()
        else if (standalone)
            performAfterDismiss(root.backToLevels)
        else if (hasNextLevel)
            performAfterDismiss(root.nextLevel)
    }

    function performAfterDismiss(action) {
        typing.stop()
        if (hasActed)
            return
        hasActed = true
        if (standalone && !reduceMotion) {
            isVisible = false
            pendingAction = action
            actionDelay.start()
        } else {
            action()
        }
    }

    function pressReturn() {
        if (!typing.isFullyRevealed)
            return
        if (hasNextLevel)
            performAfterDismiss(root.nextLevel)
        else if (standalone)
            performAfterDismiss(root.backToLevels)
    }

    focus: true
    opacity: standalone ? (isVisible ? 1 : 0) : 1
    Behavior on opacity {
        enabled: root.standalone
        NumberAnimation {
            duration: root.reduceMotion ? 200 : (root.isVisible ? 500 : 400)
            easing.type: root.isVisible ? Easing.InQuad : Easing.OutQuad
        }
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: fullText

    Keys.onReturnPressed: pressReturn()
    Keys.onEnterPressed: pressReturn()

    Component.onCompleted: {
        isVisible = true
        typing.start(reduceMotion)
    }
    Component.onDestruction: typing.stop()

    TypewriterReveal {
        id: typing

        text: root.fullText
        startDelay: 0.6
        characterInterval: root.terminal ? 0.02 : 0.035
        blinksCursor: root.terminal
    }

    Timer {
        id: actionDelay

        interval: 450
        onTriggered: root.pendingAction()
    }

    NarrativeBackdrop {
        anchors.fill: parent
        narrativeBackground: ChapterTheme.theme(StoryStylePalette.backdropChapter(root.fontStyle)).narrativeBackground
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.handleTap()
    }

    Text {
        anchors.top: parent.top
        anchors.topMargin: 48
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.typeLabel !== ""
        text: root.typeLabel.toUpperCase()
        textFormat: Text.PlainText
        color: root.tint
        font.family: StoryStylePalette.fontFamily(root.fontStyle)
        font.pixelSize: TextStyles.caption
        font.weight: Font.Medium
        font.letterSpacing: root.terminal ? 4 : 2
        Accessible.name: "Fragment type: " + root.typeLabel
    }

    Row {
        anchors.centerIn: parent
        width: Math.min(640, root.width - 120)

        Text {
            objectName: "body"
            width: parent.width - cursor.width
            text: typing.displayedText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            color: root.textColor
            font.family: StoryStylePalette.fontFamily(root.fontStyle)
            font.pixelSize: root.terminal ? 17 : 20
            lineHeightMode: Text.FixedHeight
            lineHeight: font.pixelSize * 1.2 + (root.terminal ? 6 : 8)
        }
        Text {
            id: cursor

            anchors.bottom: parent.bottom
            visible: root.terminal && !typing.isFullyRevealed
            text: "\u2588"
            textFormat: Text.PlainText
            color: root.textColor
            opacity: typing.cursorVisible ? 1 : 0
            font.family: FontFamilies.monospace
            font.pixelSize: 17
        }
    }

    Row {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16
        visible: typing.isFullyRevealed
        opacity: typing.isFullyRevealed ? 1 : 0
        Behavior on opacity {
            enabled: !root.reduceMotion
            NumberAnimation { duration: 300; easing.type: Easing.InQuad }
        }

        StoryButton {
            objectName: "primaryButton"
            visible: root.hasNextLevel
            text: root.texts[root.primaryButtonLabelKey] ?? ""
            accessibleHint: root.texts.common_next_level_hint ?? ""
            textColor: root.textColor
            tint: root.tint
            tintOpacity: StoryStylePalette.primaryButtonOpacity(root.fontStyle)
            fontFamily: StoryStylePalette.fontFamily(root.fontStyle)
            onClicked: root.performAfterDismiss(root.nextLevel)
        }
        StoryButton {
            objectName: "backButton"
            visible: root.standalone
            text: root.texts.common_back_to_levels ?? ""
            accessibleHint: root.texts.common_back_to_levels_hint ?? ""
            textColor: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.7)
            tint: root.tint
            tintOpacity: StoryStylePalette.secondaryButtonOpacity(root.fontStyle)
            fontFamily: StoryStylePalette.fontFamily(root.fontStyle)
            onClicked: root.performAfterDismiss(root.backToLevels)
        }
    }
}
