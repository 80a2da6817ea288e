// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.impl
import QtQuick.Layouts
import Quorvane.UI

// The top bar of the level screen: back, where the player is, undo and redo,
// zoom, the tutorial and the next-step hint. It owns no state and carries out
// nothing: every control reports one GameScreenAdapter.HeaderEvent through
// headerEvent(), and the game screen acts on it.
Item {
    id: root

    required property gameHeaderTitle title
    required property bool canUndo
    required property bool canRedo
    required property color chapterAccentColor
    required property bool isHintEnabled
    required property bool isHintActive
    required property bool isTutorialAvailable
    // Kept for the owner; the header draws nothing for it.
    property bool isDebugLoadSolutionEnabled: false
    // Whether the owner offers a way back; only then is there a back button.
    property bool hasBackAction: true
    // Whether its shortcuts are the player's now (see UndoRedoButtons).
    property bool shortcutsEnabled: true
    // The screen's first control, Back: the keyboard's place when nothing
    // else of the screen has it.
    readonly property Item firstControl: backButton

    signal headerEvent(int event)

    implicitHeight: bar.implicitHeight

    component IconButton: GlassButtonStyle {
        id: button

        property string symbol
        property color tint: ThemeColor.textOnMaterial

        variant: GlassButtonStyle.Standard
        contentItem: Row {
            spacing: 6

            IconImage {
                anchors.verticalCenter: parent.verticalCenter
                source: SymbolIcons.url(button.symbol)
                sourceSize: Qt.size(16, 16)
                color: button.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.text !== ""
                text: button.text
                textFormat: Text.PlainText
                font: button.font
                color: button.tint
            }
        }
    }

    RowLayout {
        id: bar

        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 8

        IconButton {
            id: backButton

            objectName: "backButton"
            visible: root.hasBackAction
            symbol: "chevron.left"
            Accessible.name: "Back"
            Accessible.description: "Returns to level selection"
            onClicked: root.headerEvent(GameScreenAdapter.DidTapBack)
        }

        Item {
            id: titleGroup

            objectName: "titleGroup"
            implicitWidth: titleRow.implicitWidth + 28
            implicitHeight: titleRow.implicitHeight + 16
            Accessible.role: Accessible.StaticText
            Accessible.name: root.title.accessibilityLabel

            // Shadow, fill, sheen and rim of one rounded shape.
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 3
                anchors.bottomMargin: -3
                radius: 12
                color: ThemeColor.shadowInner
                opacity: 0.6
            }
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: Qt.alpha(ThemeColor.surfaceElevated, 0.4)
            }
            Rectangle {
                anchors.fill: parent
                radius: 12
                gradient: Gradient {
                    GradientStop { position: 0; color: ThemeColor.highlight }
                    GradientStop { position: 0.5; color: "transparent" }
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: "transparent"
                border.width: 1
                border.color: ThemeColor.highlight
            }

            Row {
                id: titleRow

                x: 14
                y: 8
                spacing: 8

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 4
                    height: 28
                    radius: 2
                    color: root.chapterAccentColor
                }

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Row {
                        spacing: 4

                        Text {
                            objectName: "chapterTitleText"
                                            visible: root.title.chapterTitle !== ""
                            text: root.title.chapterTitle
                            textFormat: Text.PlainText
                            font.pixelSize: TextStyles.caption
                            font.weight: Font.DemiBold
                            color: root.chapterAccentColor
                        }
                        IconImage {
                            objectName: "breadcrumbSeparator"
                                            visible: root.title.showsSeparator
                            source: SymbolIcons.url("chevron.right")
                            sourceSize: Qt.size(8, 8)
                            color: ThemeColor.secondaryText
                            opacity: 0.6
                        }
                        Text {
                            objectName: "levelText"
                                            visible: root.title.levelText !== ""
                            text: root.title.levelText
                            textFormat: Text.PlainText
                            font.pixelSize: TextStyles.caption
                            font.weight: Font.Medium
                            color: ThemeColor.secondaryText
                        }
                    }

                    Text {
                        objectName: "levelNameText"
                        text: root.title.nameLine
                        textFormat: Text.PlainText
                        font.pixelSize: TextStyles.callout
                        font.weight: Font.DemiBold
                        color: ThemeColor.textOnMaterial
                    }
                }
            }
        }

        UndoRedoButtons {
            canUndo: root.canUndo
            canRedo: root.canRedo
            shortcutsEnabled: root.shortcutsEnabled
            onUndo: root.headerEvent(GameScreenAdapter.Undo)
            onRedo: root.headerEvent(GameScreenAdapter.Redo)
        }

        Item {
            Layout.fillWidth: true
        }

        ZoomControls {
            id: zoom

            onTapMinus: root.headerEvent(GameScreenAdapter.DidTapZoomMinus)
            onTapPlus: root.headerEvent(GameScreenAdapter.DidTapZoomPlus)
            onTapFit: root.headerEvent(GameScreenAdapter.DidTapZoomFit)
        }

        Item {
            Layout.fillWidth: true
        }

        IconButton {
            objectName: "tutorialButton"
            visible: root.isTutorialAvailable
            symbol: "questionmark.circle"
            text: "Tutorial"
            Accessible.name: "Show tutorial"
            Accessible.description: "Opens the tutorial for this level"
            onClicked: root.headerEvent(GameScreenAdapter.DidTapTutorial)
        }

        IconButton {
            id: hintButton

            objectName: "hintButton"
            enabled: root.isHintEnabled
            opacity: enabled ? 1 : 0.5
            symbol: root.isHintActive ? "lightbulb.max.fill" : "lightbulb.max"
            tint: root.isHintActive ? ThemeColor.hint : ThemeColor.textOnMaterial
            text: "Hint"
            Accessible.name: root.isHintActive ? "Hint active" : "Show next step hint"
            Accessible.description: "Shows the next block to add to the workspace"
            onClicked: root.headerEvent(GameScreenAdapter.DidTapHint)
        }

        // The hint keeps 80 points clear at its trailing edge.
        Item {
            Layout.preferredWidth: 80 - bar.spacing
        }
    }
}
