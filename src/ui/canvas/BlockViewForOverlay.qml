// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// A still copy of a placed block and, in its sockets, of every block plugged
// into them, as the floating copy of a drag shows it: no gestures, socket
// highlights, hint marks or value editing. A Number shows its kind's label,
// not its value, and a Color a neutral swatch, not its colour.
BlockBody {
    id: root

    required property string blockId
    required property WorkspaceAdapter workspace
    property real socketWidth: 50
    property real socketHeight: 50
    property real padding: BlockDimensions.padding

    // Wakes this copy only when its block's own state changes.
    readonly property PlacedBlockAdapter placed: workspace.placedBlock(blockId)
    readonly property var definition: placed?.definition

    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight
    width: implicitWidth
    height: implicitHeight
    shape: definition?.shape ?? "rounded"
    color: definition?.color ?? "transparent"

    Accessible.role: Accessible.Graphic
    Accessible.name: (definition?.name ?? "") + " block (dragging)"

    BlockFaceContent {
        id: face

        layout: root.definition?.layout ?? "labelOnlyLayout"
        label: root.definition?.label ?? ""
        firstSlot: root.definition?.firstSlot ?? { present: false }
        secondSlot: root.definition?.secondSlot ?? { present: false }
        padding: root.padding
        slotDelegate: socketSlot
        swatchDelegate: swatch
        labelOnlyDelegate: labelOnly
    }

    Component {
        id: socketSlot

        Item {
            id: slot

            property var slotData
            readonly property string childId: root.placed?.childBlocks[slotData?.socketId ?? ""] ?? ""

            implicitWidth: content.item ? content.item.width : 0
            implicitHeight: content.item ? content.item.height : 0

            Loader {
                id: content

                sourceComponent: slot.childId !== "" ? childCopy : emptySlot
            }

            Component {
                id: emptySlot

                // Follows the owning block's outline, not the socket's type.
                EmptySlot {
                    objectName: "overlayEmptySlot"
                    notched: root.shape === "puzzleLeft"
                }
            }

            Component {
                id: childCopy

                // A file cannot name itself as a type: the nested copy is
                // loaded by URL.
                Loader {
                    Component.onCompleted: setSource(Qt.resolvedUrl("BlockViewForOverlay.qml"), {
                        workspace: root.workspace,
                        blockId: slot.childId
                    })
                    onLoaded: item.blockId = Qt.binding(() => slot.childId)
                }
            }
        }
    }

    Component {
        id: swatch

        Rectangle {
            width: root.socketWidth
            height: root.socketHeight
            radius: 8
            color: ThemeColor.placeholder
            border.color: ThemeColor.textOnMaterial
            border.width: 2
        }
    }

    Component {
        id: labelOnly

        Item {
            implicitWidth: Math.max(root.socketWidth, text.implicitWidth + 24)
            implicitHeight: text.implicitHeight + 20

            TabularDigitsLabel {
                id: text

                anchors.centerIn: parent
                text: root.definition?.label ?? ""
                font.pixelSize: 18
                font.weight: Font.Medium
            }
        }
    }
}
