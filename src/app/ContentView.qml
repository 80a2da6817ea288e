// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI
import Quorvane.App

// The window's root view: the screen of the navigation's state (title,
// level selection, a level) and, above it, the start-up video or the mission
// brief. The window's questions and notices are its modal layer's
// (WindowModalLayer), above this view. Every decision is the navigation's;
// this view shows its state and reports the player's actions.
Item {
    id: root

    required property RootNavigationAdapter navigation
    // The localizer's texts by key string.
    required property var texts
    // The language setting, for the language menu.
    property AppLocaleStore localeStore: null
    property QtObject musicPlayer: null
    // The local score keeper behind the access point; none when scores are off.
    property ScoreKeeper scoreKeeper: null
    // The desktop's wish for less motion, for every screen and overlay that animates.
    property bool reduceMotion: false
    // The window's modal layer, where the level screen puts its leave question.
    property Item questionHost: null
    // Whether the window's modal layer shows over this view.
    property bool underModalLayer: false
    // Whether the screen shown is still coming into place: a picture of it
    // waits until it stands.
    readonly property bool isArriving: gameShell.item !== null && gameShell.shown && gameShell.item.isArriving

    // The level screen the level shell shows, or showed last while hidden:
    // the shell never sees a missing screen. A screen left is released once
    // the shell shows the next one.
    property GameScreenAdapter shownGameScreen: null

    objectName: "contentView"

    // The screen left for the level selection stays in front, still and deaf
    // to clicks, until the board has been drawn beneath it: the level
    // selection never shows its tabs and menu over an empty page. The board
    // is drawn meanwhile behind that screen, all but clear, where nobody
    // sees it. -1 when no screen is held.
    property int screenLeftForBoard: -1
    // The screen shown before the navigation's latest change.
    property int lastScreen: -1
    // The level played then, if any.
    property string lastLevel: ""
    readonly property bool boardDrawn: levelSelection.item !== null && levelSelection.item.hasDrawnBoard
    readonly property bool holdsLeftScreen: screenLeftForBoard !== -1 && !boardDrawn

    onBoardDrawnChanged: {
        if (boardDrawn)
            screenLeftForBoard = -1
    }
    onHoldsLeftScreenChanged: {
        if (!holdsLeftScreen) {
            leftLevelPicture.drop()
            // A click made on the held screen and handed over late belongs to it.
            PressGate.awaitPresentation(root.Window.window)
        }
    }

    // Should the board never report itself drawn, the player is not left
    // on a screen that takes no clicks: the level selection comes anyway,
    // well after a loaded machine has drawn its board in software.
    Timer {
        interval: 10000
        running: root.holdsLeftScreen
        onTriggered: root.screenLeftForBoard = -1
    }

    Connections {
        target: root.navigation
        function onGameScreenChanged() {
            const screen = root.navigation.gameScreen
            if (!screen || screen === root.shownGameScreen)
                return
            const left = root.shownGameScreen !== null
            root.shownGameScreen = screen
            if (left)
                root.navigation.releaseLeftGameScreen()
        }
        // Leaving a level empties its canvas at once: the level is kept as
        // the player left it, to be held in front while the board is drawn.
        function onLeavingLevel() {
            leftLevelPicture.take()
        }
        function onStateChanged() {
            const screen = root.navigation.screen
            const level = screen === RootNavigationAdapter.Playing ? root.navigation.playingLevel.levelID : ""
            if (screen === root.lastScreen && level === root.lastLevel)
                return
            root.lastLevel = level
            // Presses wait until the player has seen the new screen or level.
            PressGate.awaitPresentation(root.Window.window)
            if (screen === root.lastScreen)
                return
            root.screenLeftForBoard = screen === RootNavigationAdapter.LevelSelection && !root.boardDrawn
                ? root.lastScreen : -1
            root.lastScreen = screen
        }
    }

    // For the small pieces inside the screens: buttons, blocks, effects.
    Binding {
        target: AnimationTokens
        property: "reduceMotion"
        value: root.reduceMotion
    }

    Component.onCompleted: {
        lastScreen = navigation.screen
        navigation.appear()
    }

    // A press that leads to another screen shows the waiting sign first: its
    // work (the board made, a level read) holds the interface thread, and
    // runs only once a frame showing the sign is on its way to the screen.
    AfterShownFrame {
        id: pressShown

        item: root
    }
    function afterShown(work) {
        pressShown.run(work)
    }

    // The screens. Under the scores panel they are drawn as they were and
    // hidden, so that a screen reader meets only the panel, and nothing of
    // them takes a click or a key meanwhile.
    Item {
        id: screens

        anchors.fill: parent
        visible: !screensPicture.hidesItem
    }
    CoveredPicture {
        id: screensPicture

        objectName: "screensUnderScoresPicture"
        anchors.fill: parent
        covering: screens
        covered: accessPoint.panelOpen
        coveringArrives: root.isArriving
    }

    // Every other screen and overlay goes through a retiring loader: a
    // screen left is hidden at once and destroyed once a frame without it
    // is drawn.
    RetiringLoader {
        id: loadingScreen

        objectName: "loadingScreenLoader"
        parent: screens
        anchors.fill: parent
        shown: root.navigation.screen === RootNavigationAdapter.Loading
               || (root.holdsLeftScreen && root.screenLeftForBoard === RootNavigationAdapter.Loading)
        enabled: root.navigation.screen === RootNavigationAdapter.Loading
        // Hidden under the start-up video and the brief, which cover it
        // whole, so that no screen reader offers its button meanwhile.
        visible: shown && root.navigation.startupOverlay !== RootNavigationAdapter.Mnemonic
                 && root.navigation.startupOverlay !== RootNavigationAdapter.MissionBrief
        sourceComponent: LoadingScreen {
            texts: root.texts
            isFirstLaunch: root.navigation.isFirstLaunch
            lastSessionLevelName: root.navigation.lastSessionLevelName
            reduceMotion: root.reduceMotion
            startTaken: pressShown.waiting
            onLoaded: root.afterShown(() => root.navigation.loaded())
        }
    }

    // The level selection is kept behind a level, as the level screen is
    // behind it: a board made afresh on every return would leave its 3D
    // views' draw data behind each time. Behind a level it is out of sight
    // once its views have drawn a small frame, which gives their render
    // targets back. The title (after a reset) lets it go.
    RetiringLoader {
        id: levelSelection

        readonly property bool onScreen: root.navigation.screen === RootNavigationAdapter.LevelSelection
        readonly property bool behind: root.holdsLeftScreen || !onScreen

        objectName: "levelSelectionLoader"
        parent: screens
        anchors.fill: parent
        shown: onScreen || (root.navigation.screen === RootNavigationAdapter.Playing && item !== null && !retiring)
        visible: onScreen || (shown && item !== null && item.holdsViewTargets)
        z: behind ? -1 : 0
        opacity: behind ? 0.01 : 1
        enabled: !behind
        // A screen on its way out has no menu on screen, whatever it says.
        onRetiringChanged: {
            if (retiring)
                root.navigation.setLevelSelectionOverlayVisible(false)
        }
        sourceComponent: MacLevelSelectionShell {
            texts: root.texts
            appLocaleStore: root.localeStore
            musicPlayer: root.musicPlayer
            selectedChapter: root.navigation.selectedChapter
            onSelectedChapterChanged: root.navigation.selectedChapter = selectedChapter
            sceneCache: root.navigation.sceneCache
            completedLevelIDs: root.navigation.completedLevelIDs
            seenStoryFragmentIDs: root.navigation.seenStoryFragmentIDs
            continueLevel: root.navigation.continueLevel
            continueLevelName: root.navigation.continueLevelName
            onSelectLevel: level => root.afterShown(() => root.navigation.selectLevel(level))
            onContinueLastSession: root.afterShown(() => root.navigation.continueLastSession())
            onResetAllProgress: root.navigation.resetAllProgress()
            onResetStoryFragments: root.navigation.resetStoryFragments()
            onUnlockAllLevels: root.navigation.unlockAllLevels()
            onOverlayVisibilityChanged: visible => {
                if (!levelSelection.retiring)
                    root.navigation.setLevelSelectionOverlayVisible(visible)
            }
            // Kept while the access point hides under a menu, so that nothing beside it moves.
            trailingReserve: root.scoreKeeper ? accessPoint.reservedWidth : 0
            reduceMotion: root.reduceMotion
            questionHost: boardQuestions
            shown: levelSelection.onScreen
        }
    }

    // Every other screen lies over the board as a layer: when the board
    // comes to the front, the keyboard is back where it was on it, or else
    // on its first control (after the title, or a level that opened from a
    // click on the board).
    FocusReturn {
        layers: [gameShell, loadingScreen]
        showing: levelSelection.behind
        fallback: levelSelection.item !== null ? levelSelection.item.firstControl : null
    }

    // The level screen is made for the first level opened and kept, hidden
    // while another screen shows, for every level opened after: Qt Quick 3D
    // keeps draw data for each 3D view made and let go, so a level visit
    // must make none. Hidden, it offers nothing and takes no input.
    Loader {
        id: gameShell

        // By the screen last seen rather than the navigation's: a level left
        // for the board is held from the same change, and shown must not
        // blink off and on between the two (each showing is a visit).
        readonly property bool shown: (root.lastScreen === RootNavigationAdapter.Playing
                                       || (root.holdsLeftScreen && root.screenLeftForBoard === RootNavigationAdapter.Playing))
                                      && root.shownGameScreen !== null

        objectName: "gameShellLoader"
        parent: screens
        anchors.fill: parent
        active: root.shownGameScreen !== null
        visible: shown
        enabled: shown && root.navigation.screen === RootNavigationAdapter.Playing
        sourceComponent: MacGameShell {
            screen: root.shownGameScreen
            shown: gameShell.shown
            texts: root.texts
            completionPrimaryButtonLabelKey: root.navigation.completionPrimaryButtonLabelKey
            completionStoryFragmentIDs: root.navigation.completionStoryFragmentIDs
            reduceMotion: root.reduceMotion
            questionHost: root.questionHost
            covered: accessPoint.panelOpen || root.underModalLayer
            onStoryFragmentSeen: fragmentID => root.navigation.storyFragmentSeen(fragmentID)
        }
    }

    // The level as the player left it, in front of the level screen (whose
    // canvas is already empty) for as long as it is held.
    HeldScreenPicture {
        id: leftLevelPicture

        objectName: "leftLevelPicture"
        anchors.fill: parent
        z: 2800
        visible: hasPicture && root.holdsLeftScreen && root.screenLeftForBoard === RootNavigationAdapter.Playing
    }

    // The screen held in front takes every click, press and wheel turn and
    // drops them: nothing beneath acts before the player can see it. A press
    // begun meanwhile is kept here to its release, so the board never takes
    // the release of a press it did not see.
    MouseArea {
        id: heldScreenShield

        objectName: "heldScreenShield"
        anchors.fill: parent
        z: 2900
        visible: root.holdsLeftScreen || pressed
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }
    // The press that left the screen was taken: a quiet sign in the star's
    // corner from the press on, for as long as the next screen takes to come.
    WaitingSign {
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: 10
        z: 2900
        visible: root.holdsLeftScreen || pressShown.waiting
        reduceMotion: root.reduceMotion
    }

    // Over every screen, under the start-up overlays (it hides while they show).
    AccessPointView {
        id: accessPoint

        anchors.fill: parent
        z: 3000
        // It comes with the board, not over the screen held in front of it.
        visible: !root.holdsLeftScreen
        texts: root.texts
        keeper: root.scoreKeeper
        // A question of the level selection lies over it, as over the board,
        // and the level's value picker over the whole window.
        covered: (levelSelection.item !== null && levelSelection.item.asksQuestion)
                 || (gameShell.item !== null && gameShell.item.hasWindowModal)
    }

    // Where the level selection asks its questions: above the access point,
    // whose corner their dimming covers too.
    Item {
        id: boardQuestions

        anchors.fill: parent
        z: 3500
    }

    // A new player's first level opens from the brief, with no board to
    // have drawn a level's look before it: its shaders would be compiled in
    // its first frames, while the window waits. Its look is drawn out of
    // sight once the brief shows, and taken away once drawn.
    RetiringLoader {
        id: firstLevelWarmUp

        objectName: "firstLevelWarmUp"
        // Sides that are not powers of two, as the level's are.
        width: 17
        height: 13
        shown: missionBrief.shown && briefDrawn.settled && root.navigation.pendingStartupLevel.isValid
               && !warmUpDrawn.settled
        sourceComponent: LevelScreenWarmUp {
            colors: root.navigation.pendingStartupLevel.imageData
        }

        // The brief comes first, in frames of its own.
        FrameSwapLatch {
            id: briefDrawn
            window: firstLevelWarmUp.Window.window
            armed: missionBrief.shown && missionBrief.item !== null
            frames: 2
            asksForFrames: true
        }
        FrameSwapLatch {
            id: warmUpDrawn
            window: firstLevelWarmUp.Window.window
            armed: firstLevelWarmUp.shown && firstLevelWarmUp.item !== null
            frames: 3
            asksForFrames: true
        }
    }

    RetiringLoader {
        id: startupVideo
        objectName: "startupVideo"
        anchors.fill: parent
        z: 4000
        shown: root.navigation.startupOverlay === RootNavigationAdapter.Mnemonic
        sourceComponent: StoryVideoPlayerView {
            assetName: "mnemonic"
            texts: root.texts
            showSkipButton: true
            reduceMotion: root.reduceMotion
            onComplete: {
                if (!startupVideo.retiring)
                    root.navigation.introFinished()
            }
        }
    }

    RetiringLoader {
        id: missionBrief

        objectName: "missionBrief"
        anchors.fill: parent
        z: 5000
        shown: root.navigation.startupOverlay === RootNavigationAdapter.MissionBrief
        sourceComponent: MissionBriefView {
            texts: root.texts
            reduceMotion: root.reduceMotion
            onBegin: root.navigation.briefFinished()
        }
    }
}
