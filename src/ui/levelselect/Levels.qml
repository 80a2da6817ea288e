// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import Quorvane.UI

// The level-select screen: one page per chapter, each with the chapter's
// level board (a chapter still to come shows its locked board under its
// "Coming Soon" cover), and under the pages the chapter tabs with their story-fragment
// counters and a sliding selection bar. Only the chosen chapter's board
// runs, and only while the screen is shown; a page sliding out keeps its
// board as last drawn, so no page is ever seen empty. The chapter shown is
// selectedChapter clamped to 1 ... levelCount; the screen asks its owner to
// change it through chapterSelected (on appearing, to clamp it; when a page
// is scrolled to; when an available tab is pressed).
Item {
    id: root

    property int selectedChapter: 1
    required property LevelSelectSceneCache sceneCache
    property var completedLevelIDs: []
    property var seenStoryFragmentIDs: []
    property int levelCount: 4
    // The localizer's texts by key string.
    required property var texts
    property bool isVisible: false
    // False while the screen is kept out of sight (behind a level): the
    // boards' views give their render targets back and hide, and a new
    // chosen chapter stands at once, as on a screen made afresh.
    property bool shown: true
    // How many boards still hold views with render targets of their size:
    // the screen may go out of sight once none does.
    property int boardsHoldingTargets: 0
    // The desktop's wish for less motion: a new chapter then stands at once.
    property bool reduceMotion: false

    readonly property int chosenChapter: LevelSelectScreen.chosenChapter(selectedChapter, levelCount)
    // The chapter the pager, the backdrop and the selection bar stand at. It
    // follows the chosen chapter once that chapter's board is drawn and warm:
    // a board's first frames (its build, its shaders) take longer than the
    // slide, which would otherwise pass unseen behind them, leaving the old
    // page still and then the new one in a jump.
    property int shownChapter: chosenChapter
    // The tab of the chosen chapter: the screen's first control.
    readonly property Item selectedTab: tabs.count >= chosenChapter ? tabs.itemAt(chosenChapter - 1) : null
    readonly property chapterTheme theme: ChapterTheme.theme(shownChapter)
    // Whether the chosen chapter's board has been drawn: the screen shows
    // whole. Its owner may keep the screen out of sight until then.
    property bool hasDrawnBoard: false
    readonly property int animationDuration: reduceMotion || !shown ? 0 : 500

    signal chapterSelected(int chapter)
    signal tapLevel(selectedLevel level)

    // A tab pressed is lit from the next frame on until the selection bar
    // has come under it; the chapter is chosen only once a frame showing
    // that is on its way, since its board can hold the interface thread.
    property int pressedChapter: 0

    AfterShownFrame {
        id: tabShown

        item: root
    }
    function pressTab(chapter) {
        root.pressedChapter = chapter
        tabShown.run(() => {
            root.selectChapter(chapter)
            root.pressedChapter = 0
        })
    }

    function selectChapter(chapter) {
        const clamped = LevelSelectScreen.chosenChapter(chapter, root.levelCount)
        if (clamped !== root.selectedChapter)
            root.chapterSelected(clamped)
    }

    // The shown chapter moves to the chosen one when its board is ready, or
    // at once when the player has paged there by hand.
    function followChosenChapter(boardIsWarm) {
        if (root.shownChapter !== root.chosenChapter
                && (boardIsWarm || pager.currentIndex === root.chosenChapter - 1 || !root.shown))
            root.shownChapter = root.chosenChapter
    }
    onChosenChapterChanged: {
        if (!root.shown)
            root.shownChapter = root.chosenChapter
        root.awaitPageShown()
    }
    onShownChapterChanged: root.awaitPageShown()
    // The new page takes no press the player made before seeing it move.
    function awaitPageShown() {
        if (root.Window.window)
            PressGate.awaitPresentation(root.Window.window)
    }

    function text(key) {
        const value = root.texts[key]
        return value === undefined ? key : value
    }

    // The boards' 3D views come once the screen's first frame is drawn: their
    // scenes' first synchronisation, for which the interface thread waits,
    // then comes in a frame of its own. Once here, they stay.
    FrameSwapLatch {
        id: firstFrameDrawn
        window: root.Window.window
        armed: root.isVisible
    }

    Component.onCompleted: {
        if (root.selectedChapter !== root.chosenChapter)
            root.chapterSelected(root.chosenChapter)
        // From here on it follows the chosen chapter only once that is ready.
        root.shownChapter = root.chosenChapter
        root.isVisible = true
    }
    Component.onDestruction: root.isVisible = false

    // The chapter's gradient under a faint backdrop picture.
    ChapterBackdrop {
        anchors.fill: parent
        topColor: root.theme.backgroundColors[0]
        bottomColor: root.theme.backgroundColors[root.theme.backgroundColors.length - 1]
        source: LevelSelectScreen.backgroundSource

        Behavior on topColor {
            enabled: !root.reduceMotion
            ColorAnimation { duration: root.animationDuration; easing.type: Easing.InOutQuad }
        }
        Behavior on bottomColor {
            enabled: !root.reduceMotion
            ColorAnimation { duration: root.animationDuration; easing.type: Easing.InOutQuad }
        }
    }

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 48

        ListView {
            id: pager
            objectName: "chapterPager"

            width: parent.width
            height: root.height * 0.7
            orientation: ListView.Horizontal
            model: root.levelCount
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            preferredHighlightBegin: 0
            preferredHighlightEnd: width
            // The move (and the view follows both of these) takes this long
            // whatever its distance; with less motion, none. The default
            // speed limits would otherwise stretch it over seconds.
            highlightMoveDuration: root.animationDuration
            highlightMoveVelocity: -1
            highlightResizeDuration: root.animationDuration
            highlightResizeVelocity: -1
            currentIndex: root.shownChapter - 1
            // Every page stays made: a page the pager destroyed would take its
            // board's 3D views with it at once; each board retires instead
            // when its page leaves the view.
            cacheBuffer: width * root.levelCount
            // Pages out of view are still drawn (and clipped away): the
            // chosen chapter's board is drawn for the first time before
            // its page slides in, not while it slides.
            displayMarginBeginning: width * root.levelCount
            displayMarginEnd: width * root.levelCount
            onCurrentIndexChanged: {
                if (moving || flicking || dragging)
                    root.selectChapter(currentIndex + 1)
            }
            onMovementEnded: root.selectChapter(currentIndex + 1)

            delegate: Item {
                id: page

                required property int index
                readonly property int chapter: index + 1
                readonly property var metadata: LevelSelectScreen.tabs(root.chosenChapter, [])[index]
                readonly property bool isAvailable: metadata === undefined || metadata.isAvailable

                // Taken from the page's place in the row, not from its x,
                // which reads 0 for every page until the pager has laid them
                // out: each board, its 3D views with them, would otherwise
                // be made for the first frame.
                readonly property real placeInRow: index * pager.width
                readonly property bool inView: pager.width > 0 && placeInRow + pager.width > pager.contentX
                                               && placeInRow < pager.contentX + pager.width
                readonly property bool isChosen: root.chosenChapter === chapter
                // Every page stays made, so a board is built only once its
                // page is chosen or has come into view.
                property bool hasBeenInView: false
                onInViewChanged: if (inView) hasBeenInView = true
                // Reported once the board has followed the change.
                onIsChosenChanged: {
                    if (isChosen)
                        hasBeenInView = true
                    Qt.callLater(reportBoard)
                }
                Component.onCompleted: {
                    hasBeenInView = inView || isChosen
                    Qt.callLater(reportBoard)
                }

                // A page without a board to show (none was built) is ready as it is.
                function reportBoard() {
                    if (!page.isChosen)
                        return
                    const hasBoard = board.builtScene !== null
                    root.hasDrawnBoard = !hasBoard || board.hasDrawnBoard
                    root.followChosenChapter(!hasBoard || board.isWarm)
                }

                objectName: "chapterPage_" + chapter
                width: pager.width
                height: pager.height

                TestScene {
                    id: board
                    objectName: "levelBoard_" + page.chapter
                    anchors.fill: parent
                    texts: root.texts
                    builtScene: page.hasBeenInView ? root.sceneCache.builtScene(page.chapter, root.completedLevelIDs) : null
                    isVisible: root.isVisible && root.visible && root.shown && page.isChosen
                    mayShowViews: firstFrameDrawn.settled
                    // The chosen chapter's board is made at once, before the
                    // pager brings it in; a board left behind keeps its last
                    // frame while its page is still in view, and hides its
                    // views, kept for its next turn, once the page has slid out.
                    inView: (page.inView || page.isChosen) && root.shown
                    onHoldsTargetsChanged: root.boardsHoldingTargets += holdsTargets ? 1 : -1
                    Component.onDestruction: {
                        if (holdsTargets)
                            root.boardsHoldingTargets -= 1
                    }
                    onHasDrawnBoardChanged: page.reportBoard()
                    onIsWarmChanged: page.reportBoard()
                    onTapNode: (levelID, levelName, imageData) =>
                        root.tapLevel(LevelSelectScreen.selectedLevel(page.chapter, levelID, levelName, imageData))
                }

                // The cover of a chapter still to come; clicks pass through it.
                Rectangle {
                    objectName: "comingSoonCover_" + page.chapter
                    anchors.fill: parent
                    visible: !page.isAvailable
                    color: Qt.rgba(0, 0, 0, 0.6)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("Chapter %1 coming soon").arg(page.chapter)

                    Column {
                        anchors.centerIn: parent
                        spacing: 12

                        SymbolIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            symbol: "lock.fill"
                            size: 40
                            color: ChapterTheme.theme(page.chapter).accentColor
                            opacity: 0.6
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: page.metadata ? root.text(page.metadata.titleKey) : ""
                            textFormat: Text.PlainText
                            font.pixelSize: TextStyles.title2
                            font.bold: true
                            color: ThemeColor.textOnMaterial
                            opacity: 0.8
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("Coming Soon")
                            textFormat: Text.PlainText
                            font.pixelSize: TextStyles.subheadline
                            color: ThemeColor.secondaryText
                            opacity: 0.7
                        }
                    }
                }
            }
        }

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: tabRow.width
            height: tabRow.height

            Row {
                id: tabRow
                spacing: 24

                Repeater {
                    id: tabs
                    model: LevelSelectScreen.tabs(root.chosenChapter, root.seenStoryFragmentIDs)

                    delegate: KeyboardButton {
                        id: tab

                        required property var modelData
                        required property int index

                        objectName: "chapterTab_" + modelData.number
                        cornerRadius: 10
                        enabled: modelData.isAvailable
                        leftPadding: 14
                        rightPadding: 14
                        topPadding: 10
                        bottomPadding: 10
                        implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
                        implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
                        Accessible.name: root.text(modelData.titleKey)
                        Accessible.description: modelData.isAvailable
                            ? qsTr("Opens %1").arg(root.text(modelData.titleKey)) : qsTr("Coming soon")
                        onClicked: {
                            if (modelData.isAvailable)
                                root.pressTab(modelData.number)
                        }

                        // Taken and on its way: pressed, or chosen with its page still to come.
                        background: Rectangle {
                            objectName: "chapterTabTaken"
                            radius: tab.cornerRadius
                            color: ThemeColor.textOnMaterial
                            opacity: 0.14
                            visible: tab.down || root.pressedChapter === tab.modelData.number
                                     || (root.chosenChapter === tab.modelData.number
                                         && root.shownChapter !== tab.modelData.number)
                        }

                        contentItem: Column {
                            spacing: 2

                            Text {
                                objectName: "chapterTitle"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: root.text(tab.modelData.titleKey)
                                textFormat: Text.PlainText
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                                color: tab.modelData.isAvailable ? ThemeColor.textOnMaterial : ThemeColor.secondaryText
                                opacity: tab.modelData.isAvailable ? 1 : 0.5
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: root.text(tab.modelData.subtitleKey)
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                color: ThemeColor.secondaryText
                                opacity: tab.modelData.isAvailable ? 1 : 0.3
                            }
                            Row {
                                objectName: "fragmentCounter"
                                anchors.horizontalCenter: parent.horizontalCenter
                                visible: tab.modelData.showsFragmentCounter
                                spacing: 2
                                opacity: 0.6
                                Accessible.role: Accessible.StaticText
                                Accessible.name: qsTr("%1 of %2 story fragments seen")
                                    .arg(tab.modelData.seenFragments).arg(tab.modelData.totalFragments)

                                SymbolIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    symbol: "book.fill"
                                    size: 9
                                    color: ThemeColor.secondaryText
                                }
                                Text {
                                    objectName: "fragmentCount"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: qsTr("%1/%2").arg(tab.modelData.seenFragments).arg(tab.modelData.totalFragments)
                                    textFormat: Text.PlainText
                                    font.pixelSize: 9
                                    font.weight: Font.Medium
                                    color: ThemeColor.secondaryText
                                }
                            }
                        }

                        // A chapter still to come carries a small badge.
                        Rectangle {
                            objectName: "soonBadge"
                            visible: !tab.modelData.isAvailable
                            x: parent.width - width + 8
                            y: -4
                            width: soonText.implicitWidth + 8
                            height: soonText.implicitHeight + 2
                            radius: height / 2
                            color: Qt.rgba(ThemeColor.surfaceElevated.r, ThemeColor.surfaceElevated.g,
                                           ThemeColor.surfaceElevated.b, 0.5)

                            Text {
                                id: soonText
                                anchors.centerIn: parent
                                text: qsTr("Soon")
                                textFormat: Text.PlainText
                                font.pixelSize: 8
                                font.bold: true
                                color: ThemeColor.secondaryText
                                opacity: 0.6
                            }
                        }
                    }
                }
            }

            // The selection bar under the chosen chapter's tab.
            Rectangle {
                objectName: "selectionBar"

                readonly property Item selectedTab: tabs.count >= root.shownChapter ? tabs.itemAt(root.shownChapter - 1) : null

                visible: selectedTab !== null
                x: selectedTab ? selectedTab.x : 0
                y: tabRow.height - height
                width: selectedTab ? selectedTab.width : 0
                height: 2
                color: root.theme.accentColor

                Behavior on x {
                    enabled: !root.reduceMotion
                    NumberAnimation { duration: root.animationDuration; easing.type: Easing.InOutQuad }
                }
                Behavior on width {
                    enabled: !root.reduceMotion
                    NumberAnimation { duration: root.animationDuration; easing.type: Easing.InOutQuad }
                }
                Behavior on color {
                    enabled: !root.reduceMotion
                    ColorAnimation { duration: root.animationDuration; easing.type: Easing.InOutQuad }
                }
            }
        }
    }
}
