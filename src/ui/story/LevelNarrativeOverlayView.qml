// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.impl
import Quorvane.UI

// The reward screen of a solved level: on the chapter's narrative backdrop
// the illustration, a header (chapter, level, "memory restored"), the
// narrative's title and text, a status line and the buttons. The parts are
// revealed in stages: backdrop and illustration first, the text and buttons
// 1.58 s in. A click anywhere no button takes runs the primary action, also
// while the text is still hidden, which skips the rest of the reveal.
Item {
    id: root

    // The localizer's texts by key string.
    required property var texts
    required property string levelID
    // The game screen's Game Center line; empty for none.
    property string statusMessage: ""
    property string primaryButtonLabelKey: "common_next_level"
    // Fade out before reporting the primary action.
    property bool dismissBeforePrimaryAction: false
    property bool hasBackToLevels: true
    property bool hasReplay: true
    property bool reduceMotion: false

    signal primaryAction()
    signal backToLevels()
    signal replay()

    readonly property alias narrative: levelNarrative
    readonly property string fontStyle: levelNarrative.fontStyle
    readonly property color accentColor: StoryStylePalette.accent(fontStyle)
    readonly property color textColor: StoryStylePalette.text(fontStyle)
    readonly property bool terminal: StoryStylePalette.isTerminal(fontStyle)

    property bool isVisible: true
    property bool isBackgroundRevealed: false
    property bool isIllustrationRevealed: false
    property bool isChromeRevealed: false
    property bool isDismissing: false
    // What the fade-out reports once it has run.
    property var pendingAction: null

    readonly property string chapterTitle: levelNarrative.chapterTitleKey ? (texts[levelNarrative.chapterTitleKey] ?? "") : ""
    readonly property string memoryTitle: texts.story_memory_restored_title ?? ""
    readonly property string headerAccessibleLabel: (chapterTitle ? chapterTitle + ". Level " : "Level ")
                                                    + levelNarrative.levelOrder + ". " + memoryTitle

    function performPrimaryAction() {
        if (dismissBeforePrimaryAction)
            dismissThen(root.primaryAction)
        else if (!isDismissing)
            root.primaryAction()
    }

    // Repeats are blocked: the first action wins, later ones are ignored.
    function dismissThen(action) {
        if (isDismissing)
            return
        isDismissing = true
        chromeDelay.stop()
        if (reduceMotion) {
            action()
            return
        }
        isVisible = false
        pendingAction = action
        actionDelay.start()
    }

    function startPresentation() {
        isBackgroundRevealed = true
        isIllustrationRevealed = true
        if (reduceMotion)
            isChromeRevealed = true
        else
            chromeDelay.start()
    }

    focus: true
    opacity: isVisible ? 1 : 0
    Behavior on opacity {
        enabled: !root.reduceMotion
        NumberAnimation { duration: 350; easing.type: Easing.OutQuad }
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: memoryTitle + ". " + (texts[levelNarrative.titleKey] ?? "") + ". " + (texts[levelNarrative.flavorKey] ?? "")

    Keys.onReturnPressed: performPrimaryAction()
    Keys.onEnterPressed: performPrimaryAction()
    Component.onCompleted: startPresentation()
    Component.onDestruction: chromeDelay.stop()

    LevelNarrativeAdapter {
        id: levelNarrative

        levelID: root.levelID
    }

    // The illustration's 1.4 s fade plus 0.18 s.
    Timer {
        id: chromeDelay

        interval: 1580
        onTriggered: root.isChromeRevealed = true
    }

    Timer {
        id: actionDelay

        interval: 400
        onTriggered: root.pendingAction()
    }

    NarrativeBackdrop {
        anchors.fill: parent
        narrativeBackground: ChapterTheme.theme(levelNarrative.chapter).narrativeBackground
        opacity: root.isBackgroundRevealed ? 1 : 0
        Behavior on opacity {
            enabled: !root.reduceMotion
            NumberAnimation { duration: 3000; easing.type: Easing.InQuad }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.performPrimaryAction()
    }

    Column {
        id: header

        anchors.top: parent.top
        anchors.topMargin: 48
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        opacity: root.isChromeRevealed ? 1 : 0
        Behavior on opacity {
            enabled: !root.reduceMotion
            NumberAnimation { duration: 600; easing.type: Easing.InQuad }
        }
        Accessible.role: Accessible.StaticText
        Accessible.name: root.headerAccessibleLabel

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.chapterTitle !== ""
            text: root.chapterTitle
            color: Qt.rgba(root.accentColor.r, root.accentColor.g, root.accentColor.b, 0.9)
            font.family: StoryStylePalette.fontFamily(root.fontStyle)
            font.pixelSize: TextStyles.caption
            font.weight: Font.Medium
            font.letterSpacing: root.terminal ? 2 : 1
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "LEVEL " + levelNarrative.levelOrder
            color: root.accentColor
            font.family: StoryStylePalette.fontFamily(root.fontStyle)
            font.pixelSize: TextStyles.caption
            font.weight: Font.Medium
            font.letterSpacing: root.terminal ? 4 : 2
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.memoryTitle
            color: root.accentColor
            font.family: StoryStylePalette.fontFamily(root.fontStyle)
            font.pixelSize: 16
            font.weight: Font.DemiBold
            font.letterSpacing: root.terminal ? 3 : 1
        }
    }

    Column {
        id: body

        anchors.centerIn: parent
        width: Math.min(640, parent.width - 120)
        spacing: 24

        // The illustrations are silhouettes: only their alpha counts, and they
        // take the narrative's text colour.
        IconImage {
            id: illustration

            objectName: "illustration"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: levelNarrative.illustrationAssetName !== ""
            // A missing picture shows nothing; the reveal goes on unchanged.
            source: levelNarrative.illustrationSource
            color: root.textColor
            fillMode: Image.PreserveAspectFit
            height: Math.min(200, implicitHeight)
            width: parent.width
            opacity: root.isIllustrationRevealed ? 1 : 0
            Behavior on opacity {
                enabled: !root.reduceMotion
                NumberAnimation { duration: 1400; easing.type: Easing.InQuad }
            }
            Accessible.name: "illustration for level narrative"
        }

        Column {
            width: parent.width
            spacing: 24
            opacity: root.isChromeRevealed ? 1 : 0
            Behavior on opacity {
                enabled: !root.reduceMotion
                NumberAnimation { duration: 600; easing.type: Easing.InQuad }
            }

            Text {
                width: parent.width
                text: root.texts[levelNarrative.titleKey] ?? ""
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: root.textColor
                font.family: StoryStylePalette.fontFamily(root.fontStyle)
                font.pixelSize: root.terminal ? 22 : 28
                font.weight: Font.DemiBold
            }
            Text {
                width: parent.width
                text: root.texts[levelNarrative.flavorKey] ?? ""
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                color: root.textColor
                font.family: StoryStylePalette.fontFamily(root.fontStyle)
                font.pixelSize: root.terminal ? 17 : 20
                lineHeightMode: Text.FixedHeight
                lineHeight: font.pixelSize * 1.2 + 8
            }
        }
    }

    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 14
        opacity: root.isChromeRevealed ? 1 : 0
        Behavior on opacity {
            enabled: !root.reduceMotion
            NumberAnimation { duration: 600; easing.type: Easing.InQuad }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.statusMessage !== ""
            text: root.statusMessage
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            color: Qt.rgba(root.accentColor.r, root.accentColor.g, root.accentColor.b, 0.75)
            font.family: StoryStylePalette.fontFamily(root.fontStyle)
            font.pixelSize: 16
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16

            StoryButton {
                objectName: "primaryButton"
                text: root.texts[root.primaryButtonLabelKey] ?? ""
                textColor: root.textColor
                tint: root.accentColor
                tintOpacity: StoryStylePalette.primaryButtonOpacity(root.fontStyle)
                fontFamily: StoryStylePalette.fontFamily(root.fontStyle)
                onClicked: root.performPrimaryAction()
            }
            StoryButton {
                objectName: "backButton"
                visible: root.hasBackToLevels
                text: root.texts.common_back_to_levels ?? ""
                accessibleHint: root.texts.common_back_to_levels_hint ?? ""
                textColor: Qt.rgba(root.textColor.r, root.textColor.g, root.textColor.b, 0.95)
                tint: root.accentColor
                tintOpacity: StoryStylePalette.secondaryButtonOpacity(root.fontStyle)
                fontFamily: StoryStylePalette.fontFamily(root.fontStyle)
                onClicked: root.dismissThen(root.backToLevels)
            }
            StoryButton {
                objectName: "replayButton"
                visible: root.hasReplay
                text: root.texts.common_replay ?? ""
                accessibleHint: root.texts.common_replay_hint ?? ""
                textColor: Qt.rgba(root.textColor.r, root.textColor.g, root.textColor.b, 0.95)
                tint: root.accentColor
                tintOpacity: StoryStylePalette.secondaryButtonOpacity(root.fontStyle)
                fontFamily: StoryStylePalette.fontFamily(root.fontStyle)
                onClicked: root.dismissThen(root.replay)
            }
        }
    }
}
