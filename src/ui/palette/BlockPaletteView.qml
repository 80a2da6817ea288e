// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import Quorvane.UI

// The palette as a compact strip: a category selector over one scrolling row
// of the selected category's blocks (every block while none is selected),
// dragged out and reported as from the sidebar: dragChanged(block, p) while
// moving; on a drop blockDragged(block, p) then dragChanged(undefined,
// undefined); then always dragChanged(undefined, undefined).
Column {
    id: root

    required property blockDefinitionList blockDefinitions
    required property paletteConfigurationData configuration
    // The category shown (a title); empty for all blocks. Starts at the
    // first visible category.
    property alias selectedCategory: selector.selectedCategory

    signal blockDragged(var definition, point globalPoint)
    signal dragChanged(var definition, var globalPoint)

    PaletteBlockModel {
        id: blocks

        blockDefinitions: root.blockDefinitions
        configuration: root.configuration
        selectedCategory: root.selectedCategory
    }

    Rectangle {
        width: root.width
        height: selector.implicitHeight + 16
        color: ThemeColor.backgroundPrimary

        CategorySelector {
            id: selector

            y: 8
            width: parent.width
            categories: blocks.categories
            selectedCategory: blocks.initialCategory
        }
    }

    Rectangle {
        width: root.width
        height: 1
        color: ThemeColor.separator
    }

    Rectangle {
        objectName: "blockRow"
        width: root.width
        height: 100
        color: ThemeColor.backgroundSecondary

        Flickable {
            id: rowList

            anchors.fill: parent
            contentWidth: row.implicitWidth
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            WheelScroller {
                flickable: rowList
                orientation: Qt.Horizontal
            }

            Row {
                id: row

                height: parent.height
                leftPadding: 16
                rightPadding: 16
                topPadding: 12
                bottomPadding: 12
                spacing: 12

                Repeater {
                    model: blocks

                    DraggableBlockPreview {
                        anchors.verticalCenter: parent?.verticalCenter
                        onDragEnded: globalPoint => {
                            root.blockDragged(definition, globalPoint)
                            root.dragChanged(undefined, undefined)
                        }
                        onDragChanged: globalPoint => root.dragChanged(globalPoint === undefined ? undefined : definition,
                                                                       globalPoint)
                    }
                }
            }
        }
    }
}
