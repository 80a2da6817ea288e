// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// A block's coloured body behind its face: the notched outline for puzzle-left
// blocks, a rounded rectangle for the others (a pill is no capsule). The face
// and the body are cut to the rounded rectangle whatever the shape.
//
// Drawn straight into the window: a texture of the block's size for every
// block, nested blocks included, would hold far more memory than the
// blocks' own drawing. Only while the block is drawn as one flat picture
// (`flattened`) does it take one, with its corners cut, and a faded face one
// of its own.
Item {
    id: root

    // blockDefinitionData.shape: "rounded", "puzzleLeft" or "pill".
    property string shape: "rounded"
    property color color
    // Fades the face alone; the body keeps its colour.
    property real contentOpacity: 1
    // Set by the owner while the block is faded as a whole, or while
    // something in its face glows past the body's rounded corners: body and
    // face are then drawn as one picture cut to the rounded rectangle, so
    // that nothing shows through the faded block or past its corners.
    property bool flattened: false
    default property alias content: face.data

    readonly property bool hasShaders: GraphicsInfo.api !== GraphicsInfo.Software

    // The notched outline, made only for puzzle-left blocks: most blocks
    // never need it, and an unused shader item costs as much as a body.
    property Item notchedOutline: null

    onShapeChanged: updateOutline()
    Component.onCompleted: updateOutline()
    function updateOutline() {
        const wanted = shape === "puzzleLeft"
        if (wanted === (notchedOutline !== null))
            return
        if (notchedOutline) {
            notchedOutline.visible = false
            notchedOutline.destroy()
            notchedOutline = null
        } else {
            notchedOutline = (hasShaders ? notchedShader : notchedPath).createObject(cut)
        }
    }

    Item {
        id: cut

        anchors.fill: parent
        // Without shaders (the software renderer) the clip stays rectangular.
        clip: true
        layer.enabled: root.flattened && root.hasShaders
        layer.effect: RoundedCornerMask {
            radius: BlockDimensions.cornerRadius
        }

        Rectangle {
            anchors.fill: parent
            visible: root.shape !== "puzzleLeft"
            radius: BlockDimensions.cornerRadius
            color: root.color
        }

        Item {
            id: face

            anchors.fill: parent
            opacity: root.contentOpacity
            // Faded as one picture: a nested block must not show through its parent's label.
            layer.enabled: root.contentOpacity < 1 && root.hasShaders
        }
    }

    Component {
        id: notchedShader

        // The notched outline, from its distance in a shader; under the face.
        ShaderEffect {
            readonly property size size: Qt.size(width, height)
            readonly property real radius: BlockDimensions.cornerRadius
            // The notch of BooleanSlotShape: 1.3 times its radius of 6.
            readonly property real notchRadius: 7.8
            readonly property color color: root.color

            anchors.fill: parent
            z: -1
            fragmentShader: "qrc:/Quorvane/UI/blocks/NotchedBlockBody.frag.qsb"
        }
    }

    Component {
        id: notchedPath

        BooleanSlotShape {
            anchors.fill: parent
            z: -1
            fillColor: root.color
        }
    }
}
