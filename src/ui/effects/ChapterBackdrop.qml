// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// A chapter's backdrop: its gradient from top to bottom under a faint
// picture that covers the item as a cropped image would, in one pass that
// needs no blending with what lies below when the colours are opaque.
// A screen that keeps still behind its content draws BackdropPicture
// instead: the same pixels, worked out once.
ShaderEffect {
    id: root

    property color topColor
    property color bottomColor
    property alias source: image.source
    property real pictureOpacity: 0.3

    // Colours go to the shader premultiplied, as the scene graph blends.
    readonly property vector4d premultipliedTop: Qt.vector4d(topColor.r * topColor.a, topColor.g * topColor.a,
                                                             topColor.b * topColor.a, topColor.a)
    readonly property vector4d premultipliedBottom: Qt.vector4d(bottomColor.r * bottomColor.a,
                                                                bottomColor.g * bottomColor.a,
                                                                bottomColor.b * bottomColor.a, bottomColor.a)
    readonly property Item picture: image
    // The picture scaled to cover the item and centred, as PreserveAspectCrop does.
    readonly property size pictureScale: {
        const w = image.implicitWidth
        const h = image.implicitHeight
        if (w <= 0 || h <= 0 || width <= 0 || height <= 0)
            return Qt.size(1, 1)
        const scale = Math.max(width / w, height / h)
        return Qt.size(width / (w * scale), height / (h * scale))
    }

    blending: topColor.a < 1 || bottomColor.a < 1
    fragmentShader: "qrc:/Quorvane/UI/effects/ChapterBackdrop.frag.qsb"

    Image {
        id: image

        visible: false
    }
}
