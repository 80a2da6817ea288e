// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quorvane.UI

// The palette as a modal sheet: pick a category, tap a block; the sheet
// reports the block and closes itself through isPresented. Given no blocks it
// offers the built-in ones with their registry's sections; given blocks but
// no configuration it has no categories and lists every block.
Rectangle {
    id: root

    // The host's presentation flag; the sheet clears it after a pick.
    property bool isPresented: true
    required property blockDefinitionList blockDefinitions
    property paletteConfigurationData configuration
    // The category shown (a title); empty for all blocks. Starts at the
    // first visible category.
    property alias selectedCategory: selector.selectedCategory

    signal blockSelected(var definition)

    color: ThemeColor.backgroundPrimary

    PaletteBlockModel {
        id: blocks

        blockDefinitions: root.blockDefinitions
        configuration: root.configuration
        useBuiltInBlocksWhenEmpty: true
        selectedCategory: root.selectedCategory
    }

    Column {
        anchors.fill: parent

        Text {
            objectName: "navigationTitle"
            width: parent.width
            topPadding: 12
            horizontalAlignment: Text.AlignHCenter
            text: "Blocks"
            textFormat: Text.PlainText
            font.pixelSize: TextStyles.headline
            font.weight: Font.DemiBold
            color: ThemeColor.primaryText
        }

        Rectangle {
            width: parent.width
            height: selector.implicitHeight + 24
            color: ThemeColor.backgroundPrimary

            CategorySelector {
                id: selector

                y: 12
                width: parent.width
                categories: blocks.categories
                selectedCategory: blocks.initialCategory
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: ThemeColor.separator
        }

        Flickable {
            id: scroller

            width: parent.width
            height: parent.height - y
            contentHeight: blockColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            WheelScroller {
                flickable: scroller
            }

            Column {
                id: blockColumn

                width: scroller.width
                padding: 16
                spacing: 8
                visible: blocks.count > 0

                Repeater {
                    model: blocks

                    BlockPreview {
                        width: blockColumn.width - 32
                        onTap: {
                            root.blockSelected(definition)
                            root.isPresented = false
                        }
                    }
                }
            }

            Column {
                objectName: "emptyState"
                width: scroller.width
                topPadding: 16
                spacing: 16
                visible: blocks.count === 0

                SymbolIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    symbol: "square.grid.2x2"
                    size: 50
                    color: ThemeColor.secondaryText
                }

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "No blocks in this category"
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyles.headline
                    font.weight: Font.DemiBold
                    color: ThemeColor.secondaryText
                }

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Try selecting a different category"
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyles.subheadline
                    color: ThemeColor.secondaryText
                }
            }
        }
    }
}
