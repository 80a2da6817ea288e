// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The blocks of one palette section, in its layout: a grid of equal flexible
// columns, a horizontally scrolling row, or a centred list. Each block stands
// in a cell that leaves room around it for the hint's outline, so that the
// outline stays within the section. Reports what its blocks report, with the
// block's definition attached.
Item {
    id: root

    // "grid", "horizontalScroll" or "list".
    required property string layout
    // Columns of a grid, at least 1.
    property int columns: 1
    // blockDefinitionData values, in display order.
    required property var blocks
    // The name of the block the current hint points at; empty for none.
    property string highlightedBlockName: ""
    // The wheel scroller of the list the section stands in, which a
    // sideways row hands the plain wheel's notches.
    property WheelScroller outerWheel: null

    // A drop: the block and the release point in window coordinates.
    signal dragEnded(var definition, point globalPoint)
    // The block and the pointer while dragging; both undefined once over.
    signal dragChanged(var definition, var globalPoint)

    implicitHeight: container.item ? container.item.implicitHeight : 0

    // The preview of the block at that place in `blocks`, scrolled into view
    // within the section; null when there is none.
    function reveal(index: int): Item {
        return container.item ? container.item.reveal(index) : null
    }

    component Preview: DraggableBlockPreview {
        isHinted: root.highlightedBlockName !== "" && definition.name === root.highlightedBlockName
        onDragEnded: globalPoint => {
            root.dragEnded(definition, globalPoint)
            root.dragChanged(undefined, undefined)
        }
        onDragChanged: globalPoint => root.dragChanged(globalPoint === undefined ? undefined : definition, globalPoint)
    }

    Loader {
        id: container

        width: root.width
        sourceComponent: root.layout === "grid" ? grid : root.layout === "horizontalScroll" ? row : list
    }

    Component {
        id: grid

        Item {
            id: gridBox

            readonly property real cellWidth: Math.max(10, (width - 16 - 8 * (root.columns - 1)) / root.columns)

            implicitHeight: cells.implicitHeight + 12

            function reveal(index: int): Item {
                return cellRepeater.itemAt(index)?.preview ?? null
            }

            Grid {
                id: cells

                x: 8
                y: 6
                columns: root.columns
                columnSpacing: 8
                rowSpacing: 8
                verticalItemAlignment: Grid.AlignVCenter

                Repeater {
                    id: cellRepeater

                    model: root.blocks

                    Item {
                        id: cell

                        required property var modelData
                        readonly property Item preview: cellPreview

                        width: gridBox.cellWidth
                        height: cellPreview.height + 2 * cellPreview.outlineRoom
                        // A dragged preview is drawn above the neighbouring cells too.
                        z: cellPreview.z

                        Preview {
                            id: cellPreview

                            anchors.centerIn: parent
                            width: implicitWidth
                            height: implicitHeight
                            maximumWidth: cell.width - 2 * outlineRoom
                            definition: cell.modelData
                        }
                    }
                }
            }
        }
    }

    Component {
        id: row

        Flickable {
            id: scroller

            objectName: "sectionRow"
            implicitHeight: items.implicitHeight + 12
            contentWidth: items.implicitWidth + 16
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            WheelScroller {
                flickable: scroller
                orientation: Qt.Horizontal
                outer: root.outerWheel
            }

            function reveal(index: int): Item {
                const cell = rowRepeater.itemAt(index)
                if (cell) {
                    const centre = cell.x + 8 + cell.width / 2 - width / 2
                    contentX = Math.max(0, Math.min(centre, contentWidth - width))
                }
                return cell?.preview ?? null
            }

            Row {
                id: items

                x: 8
                y: 6
                spacing: 12

                Repeater {
                    id: rowRepeater

                    model: root.blocks

                    Item {
                        id: rowCell

                        required property var modelData
                        readonly property Item preview: rowPreview

                        anchors.verticalCenter: parent?.verticalCenter
                        width: rowPreview.width + 2 * rowPreview.outlineRoom
                        height: rowPreview.height + 2 * rowPreview.outlineRoom
                        z: rowPreview.z

                        Preview {
                            id: rowPreview

                            anchors.centerIn: parent
                            definition: rowCell.modelData
                        }
                    }
                }
            }
        }
    }

    Component {
        id: list

        Item {
            implicitHeight: items.implicitHeight + 12

            function reveal(index: int): Item {
                return listRepeater.itemAt(index)?.preview ?? null
            }

            Column {
                id: items

                x: 8
                y: 6
                width: parent.width - 16
                spacing: 8

                Repeater {
                    id: listRepeater

                    model: root.blocks

                    Item {
                        id: listCell

                        required property var modelData
                        readonly property Item preview: listPreview

                        width: items.width
                        height: listPreview.height + 2 * listPreview.outlineRoom
                        z: listPreview.z

                        Preview {
                            id: listPreview

                            anchors.centerIn: parent
                            maximumWidth: listCell.width - 2 * outlineRoom
                            definition: listCell.modelData
                        }
                    }
                }
            }
        }
    }
}
