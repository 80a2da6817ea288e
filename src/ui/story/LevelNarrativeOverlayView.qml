// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.impl
import Quorvane.UI

// The reward screen of a solved level: on the chapter's narrative backdrop
// the illustration, a header (chapter, level, "memory restored"), the
// narrative's title and text, a status line and the buttons. The parts are
// revealed in stages. When the solved picture's frame is known and the level
// has an illustration, a swarm of points first forms a grid over the solved
// picture and morphs into the illustration, which then fades in under it
// before the text; otherwise backdrop and illustration come first and the
// text and buttons 1.58 s in. A click anywhere no button takes runs the
// primary action, also while the text is still hidden, which skips the rest
// of the reveal.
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
    // Where the solved picture lay, in window coordinates; undefined when
    // unknown, and then no swarm.
    property var sourceImageFrame: undefined
    // Whether Return is this screen's now: not while something lies over it.
    property bool takesKeys: true

    signal primaryAction()
    signal backToLevels()
    signal replay()

    readonly property alias narrative: levelNarrative
    readonly property string fontStyle: levelNarrative.fontStyle
    readonly property color accentColor: StoryStylePalette.accent(fontStyle)
    readonly property color textColor: StoryStylePalette.text(fontStyle)
    readonly property bool terminal: StoryStylePalette.isTerminal(fontStyle)

    property bool isVisible: true
    property bool isPointCloudRevealed: false
    property bool isBackgroundRevealed: false
    property bool isIllustrationRevealed: false
    property bool isChromeRevealed: false
    property bool isDismissing: false
    property bool hasStartedPresentation: false
    property bool hasHandledPointCloudCompletion: false
    property bool hasStartedFinalReveal: false
    readonly property bool hasPointCloud: swarmShapes.isConfigured
    // Whether the screen is still revealing itself, a part yet to come or
    // still fading: a picture of it taken now would keep it halfway. The
    // reveal ends with the text and the buttons in, the backdrop whole and
    // the swarm gone. Not once the screen is going.
    readonly property bool isArriving: !isDismissing
                                       && (!isChromeRevealed || backdrop.opacity < 1 || header.opacity < 1
                                           || narrativeText.opacity < 1 || buttons.opacity < 1
                                           || (illustration.visible && illustration.opacity < 1) || swarm.opacity > 0)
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
        cancelPresentation()
        if (reduceMotion) {
            action()
            return
        }
        isVisible = false
        pendingAction = action
        actionDelay.start()
    }

    // Back to the level list: no fade, the reward screen stays in front as it
    // is until the list has been drawn beneath it; a fade would show the
    // solved level meanwhile. Repeats are blocked as above.
    function leaveThen(action) {
        if (isDismissing)
            return
        isDismissing = true
        cancelPresentation()
        action()
    }

    function cancelPresentation() {
        presentationStep.stop()
        finalRevealStep.stop()
    }

    // Waits for the measured frames when a swarm is to be shown.
    function startPresentationIfNeeded() {
        if (hasStartedPresentation || isDismissing)
            return
        if (sourceImageFrame !== undefined && levelNarrative.illustrationAssetName !== "" && !hasPointCloud
                && levelNarrative.illustrationSource.toString() !== "")
            return
        hasStartedPresentation = true
        const withPointCloud = hasPointCloud
        if (reduceMotion) {
            isPointCloudRevealed = withPointCloud
            isBackgroundRevealed = true
            isIllustrationRevealed = true
            isChromeRevealed = true
            hasHandledPointCloudCompletion = true
            hasStartedFinalReveal = true
            return
        }
        if (withPointCloud) {
            isPointCloudRevealed = true
            root.after(presentationStep, 1000, () => root.isBackgroundRevealed = true)
        } else {
            isBackgroundRevealed = true
            startFinalReveal()
        }
    }

    // Runs `next` on `step` after that many milliseconds, unless the
    // sequence is cancelled or the overlay dismissed first.
    function after(step, milliseconds, next) {
        step.step = next
        step.interval = milliseconds
        step.restart()
    }
    function runStep(step) {
        const next = step.step
        step.step = null
        if (next && !isDismissing)
            next()
    }

    function handlePointCloudCompletion() {
        if (isDismissing || hasHandledPointCloudCompletion)
            return
        hasHandledPointCloudCompletion = true
        afterSwarmDelay.start()
    }

    function startFinalReveal() {
        if (hasStartedFinalReveal)
            return
        hasStartedFinalReveal = true
        isIllustrationRevealed = true
        root.after(finalRevealStep, 1400, () => {
            if (!root.isPointCloudRevealed) {
                root.after(finalRevealStep, 180, () => root.isChromeRevealed = true)
                return
            }
            root.after(finalRevealStep, 1000, () => {
                root.isPointCloudRevealed = false
                root.after(finalRevealStep, 880, () => root.isChromeRevealed = true)
            })
        })
    }

    function measureFrames() {
        swarmShapes.overlayFrame = root.mapToItem(null, 0, 0, width, height)
        // The picture as drawn, fitted into the row, with the row's padding below.
        // Whether there is one, not `visible`: a notice over the window hides
        // the overlay for a while, and the swarm still needs its target.
        const drawnWidth = illustration.paintedWidth
        const drawnHeight = illustration.paintedHeight
        swarmShapes.illustrationFrame = levelNarrative.illustrationAssetName !== "" && drawnWidth > 0 && drawnHeight > 0
            ? illustration.mapToItem(null, (illustration.width - drawnWidth) / 2,
                                     (illustration.height - drawnHeight) / 2, drawnWidth, drawnHeight + 16)
            : undefined
    }

    focus: true
    opacity: isVisible ? 1 : 0
    Behavior on opacity {
        enabled: !root.reduceMotion
        NumberAnimation { duration: 350; easing.type: Easing.OutQuad }
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: memoryTitle + ". " + (texts[levelNarrative.titleKey] ?? "") + ". " + (texts[levelNarrative.flavorKey] ?? "")

    Component.onCompleted: {
        measureFrames()
        startPresentationIfNeeded()
    }
    Component.onDestruction: {
        cancelPresentation()
        afterSwarmDelay.stop()
    }
    onWidthChanged: Qt.callLater(measureFrames)
    onHeightChanged: Qt.callLater(measureFrames)
    onHasPointCloudChanged: {
        if (hasPointCloud)
            startPresentationIfNeeded()
    }

    // The default action: Return is the primary action's while the keyboard
    // is on the screen itself, before its buttons show. A button the player
    // gave the keyboard to takes Return itself: the key presses the button
    // drawn with the focus mark, whichever it is.
    Keys.onReturnPressed: if (root.takesKeys) root.performPrimaryAction()
    Keys.onEnterPressed: if (root.takesKeys) root.performPrimaryAction()

    // Once the buttons show, the keyboard goes to the primary one, drawn so,
    // unless the player has already moved it elsewhere.
    function offerKeyboard() {
        if (root.isChromeRevealed && !root.isDismissing && root.activeFocus && !buttons.activeFocus)
            primaryButton.forceActiveFocus(Qt.PopupFocusReason)
    }
    onIsChromeRevealedChanged: Qt.callLater(root.offerKeyboard)
    onActiveFocusChanged: Qt.callLater(root.offerKeyboard)

    LevelNarrativeAdapter {
        id: levelNarrative

        levelID: root.levelID
    }

    NarrativeSwarmAdapter {
        id: swarmShapes

        sourceImageFrame: root.sourceImageFrame
        illustrationAssetName: levelNarrative.illustrationAssetName
    }

    // The two staged sequences, one step pending at a time; see after().
    Timer {
        id: presentationStep

        property var step: null

        onTriggered: root.runStep(presentationStep)
    }
    Timer {
        id: finalRevealStep

        property var step: null

        onTriggered: root.runStep(finalRevealStep)
    }

    // After the swarm's morph; not cancelled, the final reveal guards itself.
    Timer {
        id: afterSwarmDelay

        interval: 2000
        onTriggered: root.startFinalReveal()
    }

    Timer {
        id: actionDelay

        interval: 400
        onTriggered: root.pendingAction()
    }

    NarrativeBackdrop {
        id: backdrop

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
            textFormat: Text.PlainText
            color: Qt.rgba(root.accentColor.r, root.accentColor.g, root.accentColor.b, 0.9)
            font.family: StoryStylePalette.fontFamily(root.fontStyle)
            font.pixelSize: TextStyles.caption
            font.weight: Font.Medium
            font.letterSpacing: root.terminal ? 2 : 1
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "LEVEL " + levelNarrative.levelOrder
            textFormat: Text.PlainText
            color: root.accentColor
            font.family: StoryStylePalette.fontFamily(root.fontStyle)
            font.pixelSize: TextStyles.caption
            font.weight: Font.Medium
            font.letterSpacing: root.terminal ? 4 : 2
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.memoryTitle
            textFormat: Text.PlainText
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
        onYChanged: Qt.callLater(root.measureFrames)

        // Illustrations are template pictures: their shapes drawn in the
        // narrative's text colour.
        IconImage {
            id: illustration

            objectName: "illustration"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: levelNarrative.illustrationAssetName !== ""
            // A missing picture shows nothing; the reveal goes on unchanged.
            source: levelNarrative.illustrationSource
            color: root.textColor
            onPaintedWidthChanged: Qt.callLater(root.measureFrames)
            onPaintedHeightChanged: Qt.callLater(root.measureFrames)
            onYChanged: Qt.callLater(root.measureFrames)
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
            id: narrativeText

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
                textFormat: Text.PlainText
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
                textFormat: Text.PlainText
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
        id: buttons

        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 14
        opacity: root.isChromeRevealed ? 1 : 0
        // Out of the keyboard's reach until they show, and once going.
        enabled: root.isChromeRevealed && !root.isDismissing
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
                id: primaryButton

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
                onClicked: root.leaveThen(root.backToLevels)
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

    // Over everything, taking no clicks: the grid over the solved picture
    // that morphs into the illustration. It moves only while shown.
    PointCloudSwarmView {
        id: swarm

        objectName: "rewardSwarm"
        anchors.fill: parent
        visible: root.hasPointCloud
        enabled: false
        opacity: root.isPointCloudRevealed ? 0.4 : 0
        Behavior on opacity {
            enabled: !root.reduceMotion
            NumberAnimation {
                duration: root.isPointCloudRevealed ? 1000 : 700
                easing.type: root.isPointCloudRevealed ? Easing.InQuad : Easing.OutQuad
            }
        }

        particleCount: 4000
        swarmStrength: 0.1
        pointScale: 24
        transparentBackground: true
        cameraOrbitEnabled: false
        sourceShape: swarmShapes.isConfigured ? swarmShapes.sourceShape : null
        targetShape: swarmShapes.isConfigured ? swarmShapes.targetShape : null
        sourceHoldDuration: 1.2
        autoMorphPeriod: 2.2
        oscillationAmplitude: 0.04
        oscillationDepth: 0.01
        transitLift: 0.14
        backgroundColor: Qt.rgba(0.02, 0.03, 0.06, 1)
        onAutoMorphCompleted: root.handlePointCloudCompletion()
    }
}
