// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Window
import Quorvane.UI

// The level-selection screen: the chapter pages and their boards, with the
// menu button and, when a level was left unfinished, the Continue button in
// the top right corner. It owns the main menu, the language menu and the
// reset and exit questions; level choice, continuing and resetting go to its
// owner. Whenever a menu comes or goes it reports whether one is on screen
// (the questions do not count), and when it goes away it reports false.
//
// The screen writes selectedChapter itself (clamping it, paging, the tabs);
// the owner takes it back from selectedChapterChanged.
Item {
    id: root

    property int selectedChapter: 1
    // The level-select scene cache; a new one means every board is built afresh.
    required property LevelSelectSceneCache sceneCache
    property var completedLevelIDs: []
    property var seenStoryFragmentIDs: []
    // The level of the latest resumable session, or none (not valid).
    property selectedLevel continueLevel
    // The name the Continue button shows; empty or absent, there is no Continue button.
    property var continueLevelName: ""
    // The localizer's texts by key string.
    required property var texts
    // The process's music player and language store (the window's when not given).
    property QtObject musicPlayer: null
    property QtObject appLocaleStore: null
    // Room kept free at the trailing edge of the top controls, for what the
    // window draws in that corner (the access point).
    property real trailingReserve: 0
    // The desktop's wish for less motion: menus and chapters then change at once.
    property bool reduceMotion: false
    // Where the reset and exit questions show, above what the window draws
    // over this screen (the access point); this screen itself when none.
    property Item questionHost: null
    // False while the screen is kept out of sight behind a level: it then
    // reports no menu, and its boards give their render targets back.
    property bool shown: true

    readonly property QtObject localeStore: appLocaleStore
        ? appLocaleStore : (Window.window && Window.window.localeStore ? Window.window.localeStore : null)

    signal selectLevel(selectedLevel level)
    signal continueLastSession
    signal resetAllProgress
    // Accepted from the owner's interface; this screen offers neither.
    signal resetStoryFragments
    signal unlockAllLevels
    signal overlayVisibilityChanged(bool visible)

    // Whether the chosen chapter's board has been drawn: until then the
    // screen would show its tabs and menu over an empty page.
    readonly property bool hasDrawnBoard: levels.hasDrawnBoard
    // The screen's first control: the tab of the chapter shown.
    readonly property Item firstControl: levels.selectedTab
    // Whether a board's views still hold render targets of their size: the
    // screen stays in the window, out of sight, until they no longer do.
    readonly property bool holdsViewTargets: levels.boardsHoldingTargets > 0
    // Whether the reset or the exit question is asked.
    readonly property bool asksQuestion: menus.showResetProgressConfirmation || menus.showExitConfirmation
    readonly property bool hasContinueButton: typeof continueLevelName === "string" && continueLevelName !== ""
    readonly property string continueLevelID: continueLevel.isValid ? continueLevel.levelID : ""

    function text(key) {
        const value = root.texts[key]
        return value === undefined ? key : value
    }

    onContinueLevelIDChanged: menus.continueLevelChanged(root.continueLevelID !== "")
    onShownChanged: root.overlayVisibilityChanged(root.shown && menus.isMenuOnScreen)
    Component.onCompleted: root.overlayVisibilityChanged(root.shown && menus.isMenuOnScreen)
    Component.onDestruction: root.overlayVisibilityChanged(false)

    LevelSelectionMenus {
        id: menus
        onMenuVisibilityReported: (visible) => root.overlayVisibilityChanged(root.shown && visible)
    }

    // The board and its controls. Under a menu or a question they are drawn
    // as they were and hidden, so that a screen reader meets only what is on
    // top, and nothing of them takes a click or a key meanwhile.
    Item {
        id: board
        objectName: "boardUnderMenus"
        anchors.fill: parent
        visible: !boardPicture.hidesItem

        Levels {
            id: levels
            objectName: "levels"
            anchors.fill: parent
            selectedChapter: root.selectedChapter
            sceneCache: root.sceneCache
            completedLevelIDs: root.completedLevelIDs
            seenStoryFragmentIDs: root.seenStoryFragmentIDs
            texts: root.texts
            levelCount: 4
            reduceMotion: root.reduceMotion
            shown: root.shown
            onChapterSelected: (chapter) => root.selectedChapter = chapter
            onTapLevel: (level) => root.selectLevel(level)
        }

        Row {
            id: controlRow
            objectName: "controlRow"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 24
            anchors.rightMargin: 24 + root.trailingReserve
            spacing: 12

            // The menu button keeps 80 points of room after it.
            Item {
                width: 120 + 80
                height: menuButton.height

                GlassButtonStyle {
                    id: menuButton
                    objectName: "menuButton"
                    width: 120
                    text: root.text("menu_title")
                    icon.source: SymbolIcons.url("line.3.horizontal.circle.fill")
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    Accessible.name: root.text("menu_title")
                    Accessible.description: root.text("menu_trigger_hint")
                    // Darkened in a frame of its own: the menu's first frame,
                    // its frosted backdrop made, is a slow one.
                    taken: menuShown.waiting
                    onClicked: menuShown.run(() => {
                        menus.openMainMenu()
                        mainMenu.takeKeyboard()
                    })
                }
                AfterShownFrame {
                    id: menuShown

                    item: menuButton
                }
            }

            KeyboardButton {
                id: continueButton
                objectName: "continueButton"
                visible: root.hasContinueButton
                anchors.verticalCenter: parent.verticalCenter
                text: "Continue " + (root.hasContinueButton ? root.continueLevelName : "")
                font.pixelSize: 15
                font.weight: Font.DemiBold
                leftPadding: 14
                rightPadding: 14
                topPadding: 7
                bottomPadding: 7
                implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
                implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
                // The saved name is elided here, so the button keeps to its corner.
                width: Math.min(implicitWidth, 320)
                Accessible.name: "Continue last game"
                Accessible.description: "Opens the most recently saved in-progress level"
                onClicked: root.continueLastSession()

                contentItem: Text {
                    text: continueButton.text
                    textFormat: Text.PlainText
                    font: continueButton.font
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                cornerRadius: 8
                background: Rectangle {
                    radius: continueButton.cornerRadius
                    color: continueButton.pressed ? "#238a3d" : "#2ea44f"
                }
            }
        }
    }

    CoveredPicture {
        id: boardPicture

        objectName: "boardPicture"
        anchors.fill: parent
        // A new language rewords the board beneath the menu that chose it.
        Connections {
            target: root
            function onTextsChanged() { boardPicture.retake() }
        }
        covering: board
        covered: menus.showMainMenuOverlay || menus.showLanguageSettings
                 || menus.showResetProgressConfirmation || menus.showExitConfirmation
    }
    // Each menu and question takes the keyboard as it comes; once the last
    // goes, it is back where it was (the menu button, for a keyboard player).
    FocusReturn {
        layers: [mainMenuLayer, languageMenuLayer, resetConfirmation, exitConfirmation]
        showing: boardPicture.covered
    }

    component MenuLayer: Item {
        required property bool shown

        anchors.fill: parent
        opacity: shown ? 1 : 0
        // There from the moment it is opened, for the keyboard it takes
        // then; gone once faded out.
        visible: shown || opacity > 0
        enabled: shown
        Behavior on opacity {
            enabled: !root.reduceMotion
            SpringNumberAnimation { spring: MenuItems.appearanceSpring }
        }
    }

    MenuLayer {
        id: mainMenuLayer
        objectName: "mainMenuLayer"
        shown: menus.showMainMenuOverlay

        MainMenuView {
            id: mainMenu
            objectName: "mainMenu"
            anchors.fill: parent
            backdrop: levels
            texts: root.texts
            musicPlayer: root.musicPlayer
            onViewEvent: (event) => {
                if (event === MenuItems.DidTapMusicToggle && root.musicPlayer)
                    root.musicPlayer.isMusicEnabled = !root.musicPlayer.isMusicEnabled
                menus.handle(event)
                // The keyboard follows to what the choice opened.
                if (menus.showLanguageSettings)
                    languageMenu.takeKeyboard()
                else if (menus.showResetProgressConfirmation)
                    resetConfirmation.takeKeyboard()
                else if (menus.showExitConfirmation)
                    exitConfirmation.takeKeyboard()
            }
        }
    }

    MenuLayer {
        id: languageMenuLayer
        objectName: "languageMenuLayer"
        shown: menus.showLanguageSettings

        LanguageSettingsMenuView {
            id: languageMenu
            objectName: "languageMenu"
            anchors.fill: parent
            backdrop: levels
            texts: root.texts
            appLocaleStore: root.localeStore
            onDone: {
                menus.languageChosen()
                // Back on the main menu, on its first button: the one
                // that opened this menu.
                mainMenu.takeKeyboard()
            }
        }
    }

    ConfirmationDialog {
        id: resetConfirmation
        objectName: "resetConfirmation"
        parent: root.questionHost !== null ? root.questionHost : root
        anchors.fill: parent
        visible: menus.showResetProgressConfirmation
        title: root.text("dialog_reset_title")
        message: root.text("dialog_reset_message")
        confirmText: root.text("dialog_reset_confirm")
        cancelText: root.text("dialog_reset_cancel")
        onConfirmed: {
            menus.closeResetConfirmation()
            root.resetAllProgress()
        }
        onCancelled: menus.closeResetConfirmation()
    }

    ConfirmationDialog {
        id: exitConfirmation
        objectName: "exitConfirmation"
        parent: root.questionHost !== null ? root.questionHost : root
        anchors.fill: parent
        visible: menus.showExitConfirmation
        title: root.text("dialog_exit_title")
        confirmText: root.text("dialog_exit_confirm")
        cancelText: root.text("dialog_exit_cancel")
        onConfirmed: {
            menus.closeExitConfirmation()
            // As the window's own close, which saves what it can first.
            root.Window.window.close()
        }
        onCancelled: menus.closeExitConfirmation()
    }
}
