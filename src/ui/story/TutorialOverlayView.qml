// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvane.UI

// The tutorial of a level over the game screen: one page at a time, its
// blocks typed and wiped in one after another. A click hurries the block
// being revealed; on a complete page it turns the page, and on the last it
// ends the tutorial. `dismissed` is the one report; the owner records the
// tutorial as seen and removes the overlay.
Item {
    id: root

    // The localizer's texts by key string.
    required property var texts
    required property string levelID
    property bool reduceMotion: false

    signal dismissed()

    readonly property alias reveal: pageReveal

    // For its owner as it comes: the keyboard goes to the page's main
    // action, Next (Start on the last page).
    function takeKeyboard() {
        nextButton.forceActiveFocus(Qt.PopupFocusReason)
    }
    readonly property string pageLabel: "Tutorial page " + (pageReveal.currentPageIndex + 1) + " of " + pageReveal.pageCount

    Accessible.role: Accessible.Grouping
    Accessible.name: pageLabel

    TutorialPageReveal {
        id: pageReveal

        levelID: root.levelID
        texts: root.texts
        reduceMotion: root.reduceMotion
        onDismissed: root.dismissed()
    }

    Component.onCompleted: pageReveal.begin()
    Component.onDestruction: pageReveal.stopRevealTimer()

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(ThemeColor.backgroundPrimary.r, ThemeColor.backgroundPrimary.g, ThemeColor.backgroundPrimary.b, 0.95)
    }

    MouseArea {
        anchors.fill: parent
        onClicked: pageReveal.handleTap()
    }

    Item {
        anchors.fill: parent

        Item {
            id: header

            x: 24
            y: 20
            width: parent.width - 48
            height: title.implicitHeight
            Accessible.role: Accessible.StaticText
            Accessible.name: root.pageLabel

            Text {
                id: title

                text: root.texts.tutorial_title ?? ""
                textFormat: Text.PlainText
                color: ThemeColor.accent
                font.family: FontFamilies.monospace
                font.pixelSize: TextStyles.caption
                font.weight: Font.DemiBold
                font.letterSpacing: 3
            }
            Text {
                objectName: "pageCounter"
                anchors.right: parent.right
                text: (pageReveal.currentPageIndex + 1) + "/" + pageReveal.pageCount
                textFormat: Text.PlainText
                color: ThemeColor.secondaryText
                font.family: FontFamilies.monospace
                font.pixelSize: TextStyles.caption
                font.weight: Font.Medium
            }
        }

        Rectangle {
            id: separator

            x: 24
            anchors.top: header.bottom
            anchors.topMargin: 10
            width: parent.width - 48
            height: 1
            color: Qt.rgba(ThemeColor.accent.r, ThemeColor.accent.g, ThemeColor.accent.b, 0.4)
        }

        ScrollView {
            id: scroller

            anchors.top: separator.bottom
            anchors.bottom: dots.top
            anchors.bottomMargin: 8
            width: parent.width
            contentWidth: availableWidth
            contentHeight: blockColumn.y + blockColumn.height
            // Nothing is wider than the column: no horizontal bar, drawn or
            // offered to a screen reader.
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            // The scroll area takes the clicks that land on it, so it needs
            // its own tap target behind the blocks.
            MouseArea {
                width: scroller.availableWidth
                height: Math.max(scroller.contentHeight, scroller.height)
                onClicked: pageReveal.handleTap()
            }

            Column {
                id: blockColumn

                objectName: "tutorialColumn"
                x: 32
                y: 20
                width: scroller.availableWidth - 64
                spacing: 16
                bottomPadding: 20

                Repeater {
                    model: pageReveal.blocks

                    delegate: TutorialBlockView {
                        required property var modelData
                        required property int index

                        block: modelData
                        texts: root.texts
                        reveal: pageReveal
                        revealing: index === pageReveal.revealedBlockCount
                        visible: index <= pageReveal.revealedBlockCount
                        width: blockColumn.width
                    }
                }
            }
        }

        Row {
            id: dots

            anchors.bottom: navigation.top
            anchors.bottomMargin: 8
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            Accessible.ignored: true

            Repeater {
                model: pageReveal.pageCount

                delegate: Rectangle {
                    required property int index

                    width: 6
                    height: 6
                    radius: 3
                    color: index === pageReveal.currentPageIndex
                           ? ThemeColor.accent
                           : Qt.rgba(ThemeColor.secondaryText.r, ThemeColor.secondaryText.g, ThemeColor.secondaryText.b, 0.4)
                }
            }
        }

        Item {
            id: navigation

            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            x: 24
            width: parent.width - 48
            height: nextButton.implicitHeight

            GlassButtonStyle {
                objectName: "backButton"
                visible: pageReveal.currentPageIndex >= 1
                variant: GlassButtonStyle.Secondary
                icon.source: SymbolIcons.url("chevron.left")
                text: root.texts.tutorial_navigation_back ?? ""
                Accessible.name: "Previous page"
                Accessible.description: "Go to tutorial page " + pageReveal.currentPageIndex
                onClicked: pageReveal.goToPreviousPage()
            }

            GlassButtonStyle {
                id: nextButton

                objectName: pageReveal.isLastPage ? "startButton" : "nextButton"
                anchors.right: parent.right
                variant: GlassButtonStyle.Accent
                icon.source: SymbolIcons.url(pageReveal.isLastPage ? "play.fill" : "chevron.right")
                text: pageReveal.isLastPage ? root.texts.tutorial_navigation_start ?? ""
                                        : root.texts.tutorial_navigation_next ?? ""
                Accessible.name: pageReveal.isLastPage ? "Start level" : "Next page"
                Accessible.description: pageReveal.isLastPage ? "Dismiss tutorial and begin playing"
                                                          : "Go to tutorial page " + (pageReveal.currentPageIndex + 2)
                onClicked: pageReveal.isLastPage ? pageReveal.dismiss() : pageReveal.goToNextPage()
            }
        }
    }
}
