// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Quorvane.UI
import "../style/GlassPainting.js" as Glass

// The level screen: the chapter's background, the header, the palette, the
// canvas and the compare panels, the tutorial, the preview of a block dragged
// from the palette, the leave question and the completion overlay. Every
// decision is the GameScreenAdapter's; this view shows its state and hands it
// the player's actions.
Item {
    id: root

    required property GameScreenAdapter screen
    // The localizer's texts by key string.
    required property var texts
    property string completionPrimaryButtonLabelKey: "common_next_level"
    // The story fragments to play after the reward narrative, by identifier.
    property var completionStoryFragmentIDs: []
    property bool reduceMotion: false
    // Where the leave question shows: the window's modal layer, above every
    // panel, picker and menu of the window. This view itself when none.
    property Item questionHost: null
    // Whether something of the window lies over this screen: the scores
    // panel, or a question or notice of the window's modal layer.
    property bool covered: false
    // Whether the screen is shown. The view is kept while another screen
    // shows and handed the next level's screen: its 3D pictures are made
    // once, as Qt Quick 3D keeps draw data for every view made and let go.
    property bool shown: true

    signal storyFragmentSeen(string fragmentID)

    // The screen told it appeared, while the view shows it; null while
    // hidden. What a level visit makes afresh (the canvas, the palette, the
    // panels' slide-in) follows it, not `screen`.
    property GameScreenAdapter visitScreen: null
    // While the view moves from one visit to the next, what would slide jumps.
    property bool jumps: false

    // View-local: the compare panel's gizmo switch and a palette drag under way.
    property bool showAxisGizmo: true
    // The switch as the owner set it, taken at the first visit: each later
    // visit starts from it again.
    property var showAxisGizmoAtFirst: undefined
    property var paletteDragDefinition: undefined
    property var paletteDragWindowPoint: undefined

    readonly property var chapterTheme: ChapterTheme.theme(screen.chapter)
    readonly property bool isValuePickerOpen: centre.item !== null && centre.item.canvas.valuePickerContext !== null
    // Whether anything lies over the level: then its shortcuts do nothing,
    // for the player could not see what they change.
    readonly property bool isLevelCovered: covered || screen.isBackConfirmationPresented || screen.isTutorialActive
                                           || completion.shown || isValuePickerOpen
    // Whether the panels are still on their way into place (sliding in as
    // the level opens, or to where a resized window puts them), or the
    // palette still draws its blocks: a picture of the level taken now would
    // keep them halfway, so what covers the level waits until they stand.
    readonly property bool isArriving: leftPanel.x !== leftPanel.restingX || leftPanel.opacity !== leftPanel.restingOpacity
                                       || centrePanel.y !== centrePanel.restingY
                                       || centrePanel.opacity !== centrePanel.restingOpacity
                                       || rightPanel.x !== rightPanel.restingX
                                       || rightPanel.opacity !== rightPanel.restingOpacity
                                       || !Glass.partsAppeared(leftPanel)
    // Whether the reward screen is still coming over the solved level:
    // loading, fading in or revealing its parts. What covers the whole
    // screen (the notice of a save that failed with the solve) waits for it:
    // a picture kept from before would show the level, or the reward
    // halfway, and closing the notice another screen than it covered.
    readonly property bool isRewardArriving: completion.shown
                                             && (completion.item === null || completion.item.isArriving === true
                                                 || !Glass.partsAppeared(completion.item))

    objectName: "gameScreen"
    Accessible.name: "Quorvane Workspace"
    // Under the value picker, which lies outside it, nothing of it is offered.
    Accessible.ignored: isValuePickerOpen

    Binding {
        target: root.screen
        property: "reduceMotion"
        value: root.reduceMotion
    }
    // Each screen shown is told it appears, and it disappears when hidden or
    // replaced; a visit starts as a view made for it would.
    function followVisit() {
        const wanted = shown ? screen : null
        if (visitScreen === wanted)
            return
        if (showAxisGizmoAtFirst === undefined)
            showAxisGizmoAtFirst = showAxisGizmo
        if (visitScreen)
            visitScreen.handleDisappear()
        jumps = true
        visitScreen = null
        showAxisGizmo = showAxisGizmoAtFirst
        paletteDragDefinition = undefined
        paletteDragWindowPoint = undefined
        if (wanted) {
            wanted.reduceMotion = reduceMotion
            visitScreen = wanted
        }
        jumps = false
        if (wanted)
            wanted.handleAppear()
    }
    onShownChanged: followVisit()
    onScreenChanged: followVisit()
    Component.onCompleted: followVisit()
    Component.onDestruction: {
        if (visitScreen)
            visitScreen.handleDisappear()
    }

    GameSound {
        name: "sound/chapter1_sting"
        trigger: root.screen.levelCompleteHapticTrigger
    }

    // The chapter's gradient under a quiet texture. Every frame of the level
    // screen draws it, a picture's transition a hundred frames and more: a
    // still picture is copied in about half the time the shader takes, and
    // keeps no layer nor copy of the texture besides.
    BackdropPicture {
        objectName: "background"
        anchors.fill: parent
        topColor: root.chapterTheme.backgroundColors[0]
        bottomColor: root.chapterTheme.backgroundColors[root.chapterTheme.backgroundColors.length - 1]
        source: "qrc:/game-bg.png"
    }

    Column {
        id: gameplay

        objectName: "gameplayColumn"
        anchors.fill: parent
        opacity: root.screen.isGameplayUIVisible ? 1 : 0
        visible: !gameplayPicture.hidesItem

        DesktopGameHeaderView {
            id: header

            objectName: "header"
            x: 16
            width: parent.width - 32
            height: implicitHeight + 12
            title: root.screen.headerTitle(root.texts[root.screen.chapterTitleKey] ?? "")
            canUndo: root.screen.session.undo.canUndo
            canRedo: root.screen.session.undo.canRedo
            chapterAccentColor: root.chapterTheme.accentColor
            isHintEnabled: root.screen.isHintEnabled
            isHintActive: root.screen.isHintActive
            isTutorialAvailable: root.screen.isTutorialAvailable
            isDebugLoadSolutionEnabled: root.screen.isHintEnabled
            // The tutorial lies over the level: its controls wait beneath,
            // dimmed as the side panels are.
            enabled: !root.screen.isTutorialActive
            opacity: enabled ? 1 : 0.5
            shortcutsEnabled: !root.isLevelCovered
            onHeaderEvent: event => root.screen.handleHeaderEvent(event)
        }

        Item {
            id: panelRow

            readonly property bool dimmedForTutorial: root.screen.isTutorialActive
            readonly property real sideOpacity: dimmedForTutorial ? 0.5 : 1
            readonly property bool panelsIn: root.visitScreen !== null && root.visitScreen.isPanelsVisible

            width: parent.width
            height: parent.height - y

            Item {
                id: leftPanel

                readonly property real restingX: 12 + (panelRow.panelsIn ? 0 : -120)
                readonly property real restingOpacity: panelRow.panelsIn ? panelRow.sideOpacity : 0

                objectName: "palettePanel"
                x: restingX
                width: Math.max(250, Math.min(300, panelRow.width * 0.2))
                height: panelRow.height - 12
                opacity: restingOpacity
                enabled: !panelRow.dimmedForTutorial

                Behavior on x { enabled: !root.reduceMotion && !root.jumps; NumberAnimation { duration: 600; easing.type: Easing.OutCubic } }
                Behavior on opacity { enabled: !root.reduceMotion && !root.jumps; NumberAnimation { duration: 400 } }
                // The palette's window frame moves with the panel's slide.
                onXChanged: {
                    if (palette.item)
                        palette.item.reportFrame()
                }

                Rectangle {
                    objectName: "emptyPalette"
                    anchors.fill: parent
                    visible: root.screen.paletteBlockDefinitions.count === 0
                    radius: 16
                    color: Qt.alpha(ThemeColor.surfaceElevated, 0.3)

                    Text {
                        anchors.centerIn: parent
                        text: "No blocks loaded"
                        textFormat: Text.PlainText
                        font.pixelSize: TextStyles.callout
                        font.weight: Font.DemiBold
                        color: ThemeColor.secondaryText
                    }
                }

                // Made for each visit, as the canvas is: its lists start at the top.
                Loader {
                    id: palette

                    anchors.fill: parent
                    active: root.visitScreen !== null
                    visible: root.screen.paletteBlockDefinitions.count > 0
                    sourceComponent: BlockPaletteSidebarView {
                        blockDefinitions: root.screen.paletteBlockDefinitions
                        configuration: root.screen.paletteConfiguration
                        isHighlightedAsTrash: centre.item !== null && centre.item.isPaletteHighlighted
                        highlightedBlockName: root.screen.hintBlockName
                        onBlockDragged: (definition, point) => root.screen.session.addBlockFromPalette(definition.id, point)
                        onDragChanged: (definition, point) => {
                            root.paletteDragDefinition = definition
                            root.paletteDragWindowPoint = point
                            root.screen.updatePaletteDrag(definition?.id ?? "", point)
                        }
                        onWidthChanged: reportFrame()
                        onHeightChanged: reportFrame()
                        function reportFrame() {
                            const origin = mapToItem(null, 0, 0)
                            root.screen.setPaletteFrame(Qt.rect(origin.x, origin.y, width, height))
                        }
                    }
                }
            }

            GlassPanel {
                id: centrePanel

                readonly property real restingY: panelRow.panelsIn ? 0 : -120
                readonly property real restingOpacity: panelRow.panelsIn ? 1 : 0

                objectName: "canvasPanel"
                title: "Game Canvas"
                x: leftPanel.width + 26
                y: restingY
                width: panelRow.width - leftPanel.width - rightPanel.width - 52
                height: panelRow.height - 12
                opacity: restingOpacity

                Behavior on y {
                    enabled: !root.reduceMotion && !root.jumps
                    SequentialAnimation {
                        PauseAnimation { duration: 80 }
                        NumberAnimation { duration: 600; easing.type: Easing.OutCubic }
                    }
                }
                Behavior on opacity { enabled: !root.reduceMotion && !root.jumps; NumberAnimation { duration: 400 } }

                // The canvas is made for each visit: its blocks come over the
                // first frames of the level, as when the screen was new.
                Loader {
                    id: centre

                    anchors.fill: parent
                    active: root.visitScreen !== null
                    visible: !root.screen.isTutorialActive
                    sourceComponent: CenterPanelContent {
                        screen: root.screen
                        paletteDragDefinition: root.paletteDragDefinition
                        paletteDragWindowPoint: root.paletteDragWindowPoint
                        hostPosition: Qt.point(centrePanel.x, centrePanel.y)
                        floatingHost: dragLayer
                        canvasHint: root.texts.workspace_canvas_hint ?? ""
                    }
                }

                Loader {
                    id: tutorial

                    objectName: "tutorialLoader"
                    anchors.fill: parent
                    active: root.screen.isTutorialActive
                    onLoaded: item.takeKeyboard()
                    sourceComponent: TutorialOverlayView {
                        objectName: "tutorialOverlay"
                        texts: root.texts
                        levelID: root.screen.levelID
                        reduceMotion: root.reduceMotion
                        onDismissed: root.screen.dismissTutorial()
                    }
                }
            }

            GlassPanel {
                id: rightPanel

                readonly property real restingX: panelRow.width - width - 12 + (panelRow.panelsIn ? 0 : 120)
                readonly property real restingOpacity: panelRow.panelsIn ? panelRow.sideOpacity : 0

                objectName: "comparePanel"
                x: restingX
                width: Math.max(320, Math.min(360, panelRow.width * 0.24))
                height: panelRow.height - 12
                opacity: restingOpacity
                enabled: !panelRow.dimmedForTutorial

                Behavior on x {
                    enabled: !root.reduceMotion && !root.jumps
                    SequentialAnimation {
                        PauseAnimation { duration: 160 }
                        NumberAnimation { duration: 600; easing.type: Easing.OutCubic }
                    }
                }
                Behavior on opacity { enabled: !root.reduceMotion && !root.jumps; NumberAnimation { duration: 400 } }

                ComparePanelContent {
                    id: compare

                    x: 16
                    y: 16
                    width: parent.width - 32
                    height: parent.height - 32
                    screen: root.screen
                    texts: root.texts
                    accentColor: root.chapterTheme.accentColor
                    reduceMotion: root.reduceMotion
                    showAxisGizmo: root.showAxisGizmo
                    onAxisGizmoSwitched: shown => root.showAxisGizmo = shown
                    inSight: root.visitScreen !== null
                }
            }
        }
    }

    // Until the gameplay shows, it takes no input. A shield rather than the
    // column's `enabled`: turning that back on walks every item of the level
    // just built, all the blocks of a large workspace included.
    MouseArea {
        objectName: "gameplayInputShield"
        anchors.fill: gameplay
        visible: !root.screen.isGameplayUIVisible
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    // A placed block being dragged, above every panel: the canvas's panel
    // would cut it off on its way to the palette.
    Item {
        id: dragLayer

        objectName: "dragLayer"
        anchors.fill: parent
    }

    Loader {
        objectName: "paletteDragPreview"
        z: 20000
        active: root.screen.isGameplayUIVisible && root.paletteDragDefinition !== undefined
                && root.paletteDragWindowPoint !== undefined
        x: (root.paletteDragWindowPoint?.x ?? 0) - width / 2
        y: (root.paletteDragWindowPoint?.y ?? 0) - height / 2
        sourceComponent: BlockDefinitionContent {
            definition: root.paletteDragDefinition
        }
    }

    // The level under the completion overlay and the value picker, which are
    // modal: as it looked, and nothing of it offered to a screen reader.
    // Made only while covered: a picture keeps its window-sized texture,
    // depth buffer and renderer for as long as it exists, taken or not.
    Loader {
        id: gameplayPicture

        readonly property bool covered: completion.shown || root.isValuePickerOpen
        readonly property bool hidesItem: item !== null && item.hidesItem

        anchors.fill: gameplay
        active: covered
        sourceComponent: CoveredPicture {
            objectName: "gameplayPicture"
            covering: gameplay
            covered: gameplayPicture.covered
            coveringArrives: root.isArriving
        }
    }

    // The tutorial takes the keyboard as it comes; once dismissed, the
    // keyboard is back on the control that had it, or on Back when the
    // tutorial opened with the level.
    FocusReturn {
        layers: [tutorial]
        showing: root.screen.isTutorialActive
        fallback: header.firstControl
    }
    // So does the value picker, which lies in the window's overlay.
    FocusReturn {
        layers: [root.Overlay.overlay]
        showing: root.isValuePickerOpen
    }

    Loader {
        objectName: "leaveConfirmation"
        parent: root.questionHost !== null ? root.questionHost : root
        anchors.fill: parent
        z: 900
        active: root.visitScreen !== null && root.screen.isBackConfirmationPresented
        onLoaded: item.takeKeyboard()
        sourceComponent: LeaveConfirmationDialog {
            onSaveAndLeave: root.screen.confirmSaveAndLeave()
            onLeaveWithoutSaving: root.screen.confirmDiscardAndLeave()
            onStay: root.screen.dismissBackConfirmation()
        }
    }

    LevelNarrativeAdapter {
        id: narrative

        levelID: root.screen.levelID
    }

    // The story overlay's swarm is a 3D view: it retires after a frame without it.
    RetiringLoader {
        id: completion

        objectName: "completionOverlay"
        anchors.fill: parent
        z: 1000
        shown: root.visitScreen !== null && root.screen.isGameplayUIVisible && root.screen.isCompletionOverlayPresented
        sourceComponent: narrative.exists ? storyOverlay : completionCard
    }

    GameHaptic {
        event: HapticEvent.LevelComplete
        trigger: completion.shown ? root.screen.levelCompleteHapticTrigger : 0
    }

    Component {
        id: completionCard

        CompletionCard {
            texts: root.texts
            primaryButtonLabelKey: root.completionPrimaryButtonLabelKey
            statusMessage: root.screen.gameCenterStatusLine
            onContinueRequested: root.screen.continueAfterCompletion()
            onBackRequested: root.screen.handleBackRequest()
            onReplayRequested: root.screen.replayLevel()
        }
    }

    Component {
        id: storyOverlay

        PostLevelStoryOverlayView {
            texts: root.texts
            levelID: root.screen.levelID
            fragmentIDs: root.completionStoryFragmentIDs
            statusMessage: root.screen.gameCenterStatusLine
            primaryButtonLabelKey: root.completionPrimaryButtonLabelKey
            reduceMotion: root.reduceMotion
            takesKeys: !root.covered
            // Read once, as the story starts: the panels no longer move then.
            sourceImageFrame: compare.resultCardFrame()
            onComplete: root.screen.continueAfterCompletion()
            onBackToLevels: root.screen.handleBackRequest()
            onReplay: root.screen.replayLevel()
            onFragmentSeen: fragmentID => root.storyFragmentSeen(fragmentID)
        }
    }
}
