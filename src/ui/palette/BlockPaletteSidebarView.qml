// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorvane.UI

// The game screen's palette panel: the level's blocks by section, to drag
// onto the workspace. It never changes the workspace; it reports drags to its
// owner, which decides what a drop means. While its owner says so it shows
// itself as the delete target for a placed block dragged back over it.
//
// Per drag, in order: dragChanged(block, p) for every move; on a drop
// blockDragged(block, p) and dragChanged(undefined, undefined); then always
// dragChanged(undefined, undefined). Points are in window coordinates.
GlassPanel {
    id: root

    // The level's blocks and the palette configuration.
    required property blockDefinitionList blockDefinitions
    required property paletteConfigurationData configuration
    property bool isHighlightedAsTrash: false
    // The name of the block the current hint points at; empty for none.
    property string highlightedBlockName: ""

    signal blockDragged(var definition, point globalPoint)
    signal dragChanged(var definition, var globalPoint)

    title: "Block Palette"
    Accessible.name: "Block palette"
    Accessible.description: "Sections of blocks to drag onto the workspace"

    // Whether the list keeps the hinted block in view: from the hint's
    // scroll until the player scrolls the list or the hint goes. A scroll
    // aims for the list's size of its moment; a new size (the window
    // resized, even while the scroll runs) aims again.
    property bool followsHint: false

    // Not when the sidebar first appears, nor when the hint goes away.
    onHighlightedBlockNameChanged: {
        followsHint = highlightedBlockName !== ""
        if (followsHint)
            scrollToBlock(highlightedBlockName)
    }

    function followHint() {
        if (followsHint && highlightedBlockName !== "")
            scrollToBlock(highlightedBlockName)
    }

    // Scrolls the block with that name to the middle of the list, as far as
    // the list's ends allow; a name no block carries scrolls nowhere.
    function scrollToBlock(name: string) {
        const section = sections.sectionOfBlock(name)
        const content = sectionRepeater.itemAt(section)?.content
        const preview = content ? content.reveal(sections.indexOfBlock(name)) : null
        if (!preview)
            return
        const centre = preview.mapToItem(sectionList.contentItem, 0, preview.height / 2).y
        scroll.to = Math.max(0, Math.min(centre - sectionList.height / 2,
                                         sectionList.contentHeight - sectionList.height))
        scroll.restart()
    }

    PaletteSectionModel {
        id: sections

        blockDefinitions: root.blockDefinitions
        configuration: root.configuration
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        PanelHeader {
            Layout.margins: 16
            title: "Block Library"
            subtitle: "Drag blocks into the Expression Graph"
            icon: "square.stack.3d.down.right"
        }

        // A hairline with a soft shadow of radius 2 around it.
        Item {
            objectName: "separator"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            implicitHeight: 1
            opacity: 0.6

            GlassCanvas {
                margin: 4
                paintSurface: function (ctx, rect) {
                    ctx.shadowColor = Qt.rgba(0, 0, 0, 0.33)
                    ctx.shadowBlur = 2
                    ctx.fillStyle = ThemeColor.highlight
                    ctx.fillRect(rect.x, rect.y, rect.width, rect.height)
                }
            }
        }

        Flickable {
            id: sectionList

            objectName: "sectionList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: sectionColumn.implicitHeight + 12
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            // Laid out anew: once the layout of this turn is done.
            onHeightChanged: Qt.callLater(root.followHint)
            onWidthChanged: Qt.callLater(root.followHint)
            onContentHeightChanged: Qt.callLater(root.followHint)
            onMovementStarted: root.followsHint = false

            WheelScroller {
                id: listWheel

                flickable: sectionList
                // The player's wheel wins over a hint's scroll still under way.
                onScrolled: {
                    scroll.stop()
                    root.followsHint = false
                }
            }

            NumberAnimation {
                id: scroll

                objectName: "hintScroll"

                target: sectionList
                property: "contentY"
                duration: AnimationTokens.reduceMotion ? 0 : 300
                easing.type: Easing.InOutQuad
            }

            Column {
                id: sectionColumn

                width: sectionList.width

                Repeater {
                    id: sectionRepeater

                    model: sections

                    Column {
                        id: section

                        required property string category
                        required property string layout
                        required property int columns
                        required property var blocks
                        readonly property PaletteSectionContent content: sectionContent

                        width: sectionColumn.width
                        objectName: "section_" + category

                        Row {
                            objectName: "sectionHeader"
                            leftPadding: 16
                            topPadding: 10
                            bottomPadding: 2
                            spacing: 6

                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: BlockCategoryStyle.symbol(section.category)
                                size: TextStyles.headline + 2
                                color: BlockCategoryStyle.color(section.category)
                            }

                            Text {
                                text: section.category
                                textFormat: Text.PlainText
                                font.pixelSize: TextStyles.headline
                                font.weight: Font.DemiBold
                                color: BlockCategoryStyle.color(section.category)
                            }
                        }

                        PaletteSectionContent {
                            id: sectionContent

                            width: parent.width
                            layout: section.layout
                            columns: section.columns
                            blocks: section.blocks
                            highlightedBlockName: root.highlightedBlockName
                            outerWheel: listWheel
                            onDragEnded: (definition, globalPoint) => root.blockDragged(definition, globalPoint)
                            onDragChanged: (definition, globalPoint) => root.dragChanged(definition, globalPoint)
                        }
                    }
                }
            }
        }
    }

    // The delete face: over the whole panel, letting every pointer event
    // through to the palette below.
    Item {
        objectName: "deleteFace"
        anchors.fill: parent
        opacity: root.isHighlightedAsTrash ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            enabled: !AnimationTokens.reduceMotion
            NumberAnimation {
                duration: 200
                easing.type: Easing.InOutQuad
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: 16
            color: ThemeColor.destructive
            opacity: 0.25
        }

        Column {
            anchors.centerIn: parent
            spacing: 8

            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                symbol: "trash"
                size: 36
                color: ThemeColor.destructive
            }

            Text {
                text: "Drop to delete"
                textFormat: Text.PlainText
                font.pixelSize: TextStyles.headline
                font.weight: Font.DemiBold
                color: ThemeColor.destructive
            }
        }
    }
}
