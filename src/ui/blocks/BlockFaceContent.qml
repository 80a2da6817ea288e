// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The arrangement of a block's face for its layout (BlockFaceLayout, chosen in
// C++ for every view of a block). The static face and the placed block share
// it and differ in the few sizes and delegates they set: what a slot, the
// colour swatch and a label-only block show.
Item {
    id: root

    // blockDefinitionData.layout, e.g. "binaryLayout".
    required property string layout
    required property string label
    // blockSlotData of the top/left/only and the bottom/right socket.
    required property var firstSlot
    required property var secondSlot
    property real padding: BlockDimensions.padding
    property int rootLabelSize: 24
    property int powerLabelSize: 18
    property real powerLabelMinimumWidth: 0
    // Each gets a `slotData` property set on it.
    property Component slotDelegate
    property Component swatchDelegate
    // The whole face of a label-only block, padding included.
    property Component labelOnlyDelegate

    readonly property real edge: layout === "labelOnlyLayout" ? 0 : padding

    implicitWidth: arrangement.implicitWidth + 2 * edge
    implicitHeight: arrangement.implicitHeight + 2 * edge

    Loader {
        id: arrangement

        x: root.edge
        y: root.edge
        sourceComponent: {
            switch (root.layout) {
            case "colorLayout": return colorLayout
            case "logicLayout": return logicLayout
            case "fractionLayout": return fractionLayout
            case "binaryLayout": return binaryLayout
            case "rootLayout": return rootLayout
            case "powerLayout": return powerLayout
            case "unaryLayout": return unaryLayout
            default: return root.labelOnlyDelegate
            }
        }
    }

    Component {
        id: colorLayout

        Column {
            spacing: root.padding

            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                sourceComponent: root.swatchDelegate
            }
            BlockFaceSlot {
                anchors.horizontalCenter: parent.horizontalCenter
                slotData: root.secondSlot
                delegate: root.slotDelegate
            }
        }
    }

    Component {
        id: logicLayout

        Column {
            spacing: root.padding

            BlockFaceSlot {
                anchors.horizontalCenter: parent.horizontalCenter
                slotData: root.firstSlot
                delegate: root.slotDelegate
            }
            BlockFaceLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.label
                font.pixelSize: 18
                font.weight: Font.DemiBold
            }
            BlockFaceSlot {
                anchors.horizontalCenter: parent.horizontalCenter
                slotData: root.secondSlot
                delegate: root.slotDelegate
            }
        }
    }

    Component {
        id: fractionLayout

        Column {
            BlockFaceSlot {
                anchors.horizontalCenter: parent.horizontalCenter
                slotData: root.firstSlot
                delegate: root.slotDelegate
            }
            BlockFaceLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.label
                minimumWidth: 30
                font.pixelSize: 24
                font.weight: Font.DemiBold
            }
            BlockFaceSlot {
                anchors.horizontalCenter: parent.horizontalCenter
                slotData: root.secondSlot
                delegate: root.slotDelegate
            }
        }
    }

    Component {
        id: binaryLayout

        Row {
            spacing: 8

            BlockFaceSlot {
                anchors.verticalCenter: parent.verticalCenter
                slotData: root.firstSlot
                delegate: root.slotDelegate
            }
            BlockFaceLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                minimumWidth: 30
                font.pixelSize: 24
                font.weight: Font.DemiBold
            }
            BlockFaceSlot {
                anchors.verticalCenter: parent.verticalCenter
                slotData: root.secondSlot
                delegate: root.slotDelegate
            }
        }
    }

    Component {
        id: rootLayout

        Row {
            spacing: 8

            BlockFaceLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                minimumWidth: 30
                font.pixelSize: root.rootLabelSize
                font.weight: Font.DemiBold
            }
            BlockFaceSlot {
                anchors.verticalCenter: parent.verticalCenter
                slotData: root.secondSlot
                delegate: root.slotDelegate
            }
        }
    }

    Component {
        id: powerLayout

        Row {
            spacing: 8

            BlockFaceSlot {
                anchors.verticalCenter: parent.verticalCenter
                slotData: root.firstSlot
                delegate: root.slotDelegate
            }
            BlockFaceLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                minimumWidth: root.powerLabelMinimumWidth
                font.pixelSize: root.powerLabelSize
                font.weight: Font.DemiBold
                // Raised like an exponent; the frame grows by the same amount.
                bottomPadding: 6
            }
        }
    }

    Component {
        id: unaryLayout

        Row {
            spacing: 8

            BlockFaceLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                font.pixelSize: 18
                font.weight: Font.Medium
            }
            BlockFaceLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: "("
                font.pixelSize: 28
                font.weight: Font.Medium
            }
            BlockFaceSlot {
                anchors.verticalCenter: parent.verticalCenter
                slotData: root.firstSlot
                delegate: root.slotDelegate
            }
            BlockFaceLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: ")"
                font.pixelSize: 28
                font.weight: Font.Medium
            }
        }
    }
}
