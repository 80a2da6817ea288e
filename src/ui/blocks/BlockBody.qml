// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// A block's coloured body behind its face: the notched outline for puzzle-left
// blocks, a rounded rectangle for the others (a pill is no capsule). The face
// and the body are cut to the rounded rectangle whatever the shape.
Item {
    id: root

    // blockDefinitionData.shape: "rounded", "puzzleLeft" or "pill".
    property string shape: "rounded"
    property color color
    // Fades the face alone; the body keeps its colour.
    property real contentOpacity: 1
    default property alias content: face.data

    Item {
        anchors.fill: parent
        // Without shaders (the software renderer) the clip stays rectangular.
        clip: true
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: RoundedCornerMask {
            radius: BlockDimensions.cornerRadius
        }

        Rectangle {
            anchors.fill: parent
            visible: root.shape !== "puzzleLeft"
            radius: BlockDimensions.cornerRadius
            color: root.color
        }

        BooleanSlotShape {
            anchors.fill: parent
            visible: root.shape === "puzzleLeft"
            fillColor: root.color
        }

        Item {
            id: face

            anchors.fill: parent
            opacity: root.contentOpacity
        }
    }
}
