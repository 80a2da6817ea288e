// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// A Gaussian blur of a texture, drawn over the item's rectangle: one pass
// across into a texture of the source's size, one pass down onto the
// screen. The blur's cost follows the source's size, so callers hand it a
// downsampled source and a sigma of a few texels.
Item {
    id: root

    // A texture provider: a ShaderEffectSource or an item with a layer.
    property var source
    // The source's size in texels.
    property size sourceSize
    // In the source's texels.
    property real sigma: 2
    // A glow's colour: the blurred coverage drawn in it. Transparent keeps
    // the source's colours.
    property color tint: "transparent"
    property real cornerRadius: 0

    ShaderEffect {
        id: across

        // Its own size is the texture it draws into; hidden from the screen.
        width: Math.max(1, root.sourceSize.width)
        height: Math.max(1, root.sourceSize.height)
        property var source: root.source
        property vector2d direction: Qt.vector2d(1 / width, 0)
        property real sigma: root.sigma
        property vector4d tint: Qt.vector4d(0, 0, 0, 0)
        property size size: Qt.size(width, height)
        property real radius: 0
        fragmentShader: "qrc:/Quorvane/UI/effects/GaussianBlur.frag.qsb"
    }

    ShaderEffectSource {
        id: acrossTexture

        sourceItem: across
        hideSource: true
        visible: false
        textureSize: Qt.size(across.width, across.height)
    }

    ShaderEffect {
        anchors.fill: parent
        property var source: acrossTexture
        property vector2d direction: Qt.vector2d(0, 1 / across.height)
        property real sigma: root.sigma
        // Premultiplied, as the scene graph blends.
        property vector4d tint: Qt.vector4d(root.tint.r * root.tint.a, root.tint.g * root.tint.a,
                                            root.tint.b * root.tint.a, root.tint.a)
        property size size: Qt.size(width, height)
        property real radius: root.cornerRadius
        fragmentShader: "qrc:/Quorvane/UI/effects/GaussianBlur.frag.qsb"
    }
}
