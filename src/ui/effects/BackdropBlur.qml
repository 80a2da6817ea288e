// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// What lies behind the item, blurred: the part of `backdrop` under the
// item's rectangle, cut to its rounded corners. The backdrop is copied at a
// fraction of its size, enough for a sigma of three texels, so a wide blur
// costs a small texture; and only while the item is shown.
//
// Without shaders (the software renderer) nothing is drawn; `blurs` says
// whether it draws, so that the owner can lay something opaque instead.
Item {
    id: root

    // The item behind, never one that holds this one.
    property Item backdrop: null
    // The Gaussian's sigma, as a shadow's radius.
    property real blurRadius: 15
    property real cornerRadius: 0

    readonly property bool blurs: backdrop !== null && GraphicsInfo.api !== GraphicsInfo.Software
    readonly property real scale: blurRadius > 3 ? 3 / blurRadius : 1

    // The item's rectangle in the backdrop's coordinates. The backdrop and
    // the item are meant to keep their places while it shows (a menu over a
    // screen); the rectangle follows the item's own geometry.
    readonly property rect areaInBackdrop: {
        if (!backdrop)
            return Qt.rect(0, 0, 0, 0)
        void (x + y + width + height + backdrop.width + backdrop.height)
        return backdrop.mapFromItem(root, 0, 0, width, height)
    }

    ShaderEffectSource {
        id: behind

        sourceItem: root.blurs ? root.backdrop : null
        sourceRect: root.areaInBackdrop
        textureSize: Qt.size(Math.max(1, Math.ceil(root.width * root.scale)),
                             Math.max(1, Math.ceil(root.height * root.scale)))
        live: root.visible && root.blurs
        visible: false
    }

    GaussianBlur {
        anchors.fill: parent
        visible: root.blurs
        source: behind
        sourceSize: behind.textureSize
        sigma: root.blurRadius * root.scale
        cornerRadius: root.cornerRadius
    }
}
