// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.impl
import Quorvane.UI

// The local player's scores over the whole window: a dimmed backdrop that
// takes every click, and a glass panel with the best time of each level that
// has one and the six achievements with how far each has come. Escape or its
// close button reports closed; it changes nothing itself. It opens with the
// keyboard on its close button, its one control.
FocusScope {
    id: root

    // The localizer's texts by key string.
    required property var texts
    // As the score keeper lists them.
    required property var times
    required property var achievements

    signal closed

    function text(key) {
        const value = root.texts[key]
        return value === undefined ? key : value
    }

    objectName: "scoresPanelView"
    focus: true
    Keys.onEscapePressed: root.closed()
    Component.onCompleted: forceActiveFocus()

    // As dark as the progress notice's: over the board's locks and a level's
    // canvas, its glass alone would let their marks read through its text.
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(ThemeColor.backgroundOverlay.r, ThemeColor.backgroundOverlay.g, ThemeColor.backgroundOverlay.b, 0.75)
        Accessible.ignored: true
    }
    MouseArea {
        objectName: "scoresBackdrop"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: (wheel) => wheel.accepted = true
    }

    GlassPanel {
        id: panel
        objectName: "scoresPanel"

        readonly property real padding: 28

        anchors.centerIn: parent
        width: Math.min(760, root.width - 48)
        height: Math.min(header.height + columns.contentNeed + 3 * padding, root.height - 48)
        floating: true
        Accessible.role: Accessible.Pane
        Accessible.name: root.text("scores_title")
        Accessible.description: root.text("scores_panel_hint")

        Item {
            id: header

            x: panel.padding
            y: panel.padding
            width: panel.width - 2 * panel.padding
            height: Math.max(heading.implicitHeight, closeButton.implicitHeight)

            PanelHeader {
                id: heading

                anchors.left: parent.left
                anchors.right: closeButton.left
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                title: root.text("scores_title")
                subtitle: root.text("scores_panel_hint")
                icon: "star.fill"
            }

            GlassButtonStyle {
                id: closeButton

                objectName: "scoresCloseButton"
                focus: true
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.text("scores_close")
                Accessible.name: root.text("scores_close")
                Accessible.description: root.text("scores_close_hint")
                onClicked: root.closed()
            }
        }

        Row {
            id: columns

            readonly property real columnWidth: (width - spacing) / 2
            // What both columns need without scrolling.
            readonly property real contentNeed: Math.max(
                timesTitle.implicitHeight + timesColumn.spacing
                    + (root.times.length > 0 ? timesList.contentHeight : noTimes.implicitHeight),
                achievementsColumn.implicitHeight)

            x: panel.padding
            y: header.y + header.height + panel.padding
            width: panel.width - 2 * panel.padding
            height: panel.height - y - panel.padding
            spacing: 28

            // The times scroll when there are more than the panel holds.
            Column {
                id: timesColumn

                width: columns.columnWidth
                height: columns.height
                spacing: 10

                SectionTitle {
                    id: timesTitle

                    text: root.text("scores_best_times")
                }

                Text {
                    id: noTimes

                    objectName: "scoresNoTimes"
                    visible: root.times.length === 0
                    width: parent.width
                    text: root.text("scores_no_times")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: TextStyles.subheadline
                    color: ThemeColor.secondaryText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                ListView {
                    id: timesList

                    objectName: "scoresTimes"
                    visible: root.times.length > 0
                    width: parent.width
                    height: parent.height - y
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    spacing: 8
                    model: root.times
                    Accessible.role: Accessible.List
                    Accessible.name: root.text("scores_best_times")

                    delegate: Item {
                        id: timeRow

                        required property var modelData
                        readonly property string caption: root.text("scores_level_caption")
                                                          .replace("%1", modelData.chapter)
                                                          .replace("%2", modelData.order)

                        objectName: "scoresTime_" + modelData.levelID
                        width: ListView.view.width
                        height: Math.max(names.implicitHeight, time.implicitHeight)
                        Accessible.role: Accessible.ListItem
                        Accessible.name: root.text(modelData.nameKey) + ", " + caption + ", " + modelData.timeText

                        Column {
                            id: names

                            anchors.left: parent.left
                            anchors.right: time.left
                            anchors.rightMargin: 12
                            spacing: 2

                            Text {
                                width: parent.width
                                text: root.text(timeRow.modelData.nameKey)
                                textFormat: Text.PlainText
                                wrapMode: Text.WordWrap
                                font.pixelSize: TextStyles.callout
                                font.weight: Font.DemiBold
                                color: ThemeColor.primaryText
                            }
                            Text {
                                width: parent.width
                                text: timeRow.caption
                                textFormat: Text.PlainText
                                wrapMode: Text.WordWrap
                                font.pixelSize: TextStyles.caption
                                color: ThemeColor.secondaryText
                            }
                        }

                        Text {
                            id: time

                            objectName: "scoresTimeText"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: timeRow.modelData.timeText
                            textFormat: Text.PlainText
                            font.pixelSize: TextStyles.headline
                            font.weight: Font.DemiBold
                            color: ThemeColor.hint
                        }
                    }
                }
            }

            Column {
                id: achievementsColumn

                width: columns.columnWidth
                spacing: 10

                SectionTitle {
                    text: root.text("scores_achievements")
                }

                Repeater {
                    model: root.achievements

                    delegate: Item {
                        id: achievementRow

                        required property var modelData
                        readonly property string percentText: root.text("scores_percent").replace("%1", modelData.percent)

                        objectName: "scoresAchievement_" + modelData.id
                        width: achievementsColumn.width
                        height: achievementTexts.implicitHeight + 10
                        Accessible.role: Accessible.StaticText
                        Accessible.name: root.text(modelData.titleKey) + ", " + percentText
                        Accessible.description: root.text(modelData.detailKey)

                        IconImage {
                            id: badge

                            anchors.left: parent.left
                            anchors.top: parent.top
                            anchors.topMargin: 2
                            source: SymbolIcons.url(achievementRow.modelData.isComplete ? "checkmark.seal.fill" : "star")
                            sourceSize: Qt.size(18, 18)
                            color: achievementRow.modelData.isComplete ? ThemeColor.hint : ThemeColor.secondaryText
                        }

                        Column {
                            id: achievementTexts

                            anchors.left: badge.right
                            anchors.leftMargin: 10
                            anchors.right: percent.left
                            anchors.rightMargin: 12
                            spacing: 2

                            Text {
                                width: parent.width
                                text: root.text(achievementRow.modelData.titleKey)
                                textFormat: Text.PlainText
                                wrapMode: Text.WordWrap
                                font.pixelSize: TextStyles.callout
                                font.weight: Font.DemiBold
                                color: ThemeColor.primaryText
                            }
                            Text {
                                width: parent.width
                                text: root.text(achievementRow.modelData.detailKey)
                                textFormat: Text.PlainText
                                wrapMode: Text.WordWrap
                                font.pixelSize: TextStyles.caption
                                color: ThemeColor.secondaryText
                            }
                        }

                        Text {
                            id: percent

                            objectName: "scoresPercentText"
                            anchors.right: parent.right
                            anchors.top: parent.top
                            text: achievementRow.percentText
                            textFormat: Text.PlainText
                            font.pixelSize: TextStyles.callout
                            font.weight: Font.DemiBold
                            color: achievementRow.modelData.isComplete ? ThemeColor.hint : ThemeColor.primaryText
                        }

                        // How far it has come, under the texts.
                        Rectangle {
                            anchors.left: achievementTexts.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: 3
                            radius: 1.5
                            color: ThemeColor.separator

                            Rectangle {
                                width: parent.width * achievementRow.modelData.percent / 100
                                height: parent.height
                                radius: parent.radius
                                color: ThemeColor.hint
                            }
                        }
                    }
                }
            }
        }
    }

    component SectionTitle: Text {
        textFormat: Text.PlainText
        font.pixelSize: TextStyles.headline
        font.weight: Font.DemiBold
        color: ThemeColor.textOnMaterial
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
