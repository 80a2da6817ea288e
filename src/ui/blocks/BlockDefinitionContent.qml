// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// What a kind of block looks like before it is placed, as the palette shows
// it: label, an empty slot in each input socket and, for the Color block, an
// empty swatch (a definition chooses no colour). Needs only the definition.
Item {
    id: root

    // A blockDefinitionData.
    required property var definition
    // Minimum size of a label-only block and size of the swatch.
    property real socketWidth: BlockDimensions.socketWidth
    property real socketHeight: BlockDimensions.socketHeight
    property real padding: BlockDimensions.padding

    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight

    Accessible.role: Accessible.Graphic
    Accessible.name: definition.name + " block"

    BlockBody {
        anchors.fill: parent
        shape: root.definition.shape
        color: root.definition.color

        BlockFaceContent {
            id: face

            layout: root.definition.layout
            label: root.definition.label
            firstSlot: root.definition.firstSlot
            secondSlot: root.definition.secondSlot
            padding: root.padding
            rootLabelSize: 32
            powerLabelSize: 32
            powerLabelMinimumWidth: 30
            slotDelegate: EmptySlot {
                property var slotData
                notched: slotData?.isBoolean ?? false
            }
            swatchDelegate: Rectangle {
                width: root.socketWidth
                height: root.socketHeight
                radius: 8
                color: ThemeColor.placeholder
                border.color: ThemeColor.textOnMaterial
                border.width: 2
            }
            labelOnlyDelegate: Item {
                implicitWidth: Math.max(root.socketWidth, text.implicitWidth)
                implicitHeight: Math.max(root.socketHeight, text.implicitHeight)

                TabularDigitsLabel {
                    id: text

                    anchors.centerIn: parent
                    text: root.definition.label
                    font.pixelSize: 28
                    font.weight: Font.Medium
                }
            }
        }
    }
}
