// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// A camera's bloom over a picture of two layers: light spilling from its
// brightest parts. Whatever of `overlay` over `source` over `backdrop` (the
// colour shown beneath both) reaches `threshold` in luminance is blurred by
// `radius` (the Gaussian's sigma, in pixels) and added over all at
// `intensity`. Both layers are View3Ds of the item's rectangle, read as
// textures, that draw themselves beneath. The bloom draws nothing itself:
// its `light` is added by the overlay, whose layer (in floating point) has
// a BloomedLayer as its effect, so a light beyond white keeps its hue.
// The bright part is copied at a fraction of the size, enough for a sigma of
// three texels, so a wide bloom costs a small texture; and only while the
// item is shown.
//
// Without shaders (the software renderer) there is no light, and the
// overlay should draw itself: `blooms` is false.
Item {
    id: root

    property var source: null
    property var overlay: null
    property color backdrop: "black"
    property real threshold: 1
    property real radius: 0
    property real intensity: 0

    // Whether there is light; at no intensity it is black, and the overlay
    // looks the same through its effect as through none.
    readonly property bool blooms: source !== null && overlay !== null
                                   && GraphicsInfo.api !== GraphicsInfo.Software
    readonly property real scale: radius > 3 ? 3 / radius : 1
    // The blurred light, at the bright part's size: a texture provider.
    readonly property alias light: lightTexture

    ShaderEffect {
        id: brightPass

        // Its own size is the texture it draws into; hidden from the screen.
        width: Math.max(1, Math.ceil(root.width * root.scale))
        height: Math.max(1, Math.ceil(root.height * root.scale))
        visible: root.blooms
        property var source: root.source
        property var overlay: root.overlay
        property color backdrop: root.backdrop
        property real threshold: root.threshold
        property real intensity: root.intensity
        property vector2d texel: Qt.vector2d(1 / Math.max(1, root.width), 1 / Math.max(1, root.height))
        // A view's texture is as rendered: bottom up under OpenGL. A layer's
        // runs as the screen does.
        readonly property bool bottomUp: GraphicsInfo.api === GraphicsInfo.OpenGL
        property real sourceFlipY: bottomUp && !(root.source && root.source.layer.enabled) ? 1 : 0
        property real overlayFlipY: bottomUp && !(root.overlay && root.overlay.layer.enabled) ? 1 : 0
        fragmentShader: "qrc:/Quorvane/UI/effects/BloomBrightPass.frag.qsb"
    }

    ShaderEffectSource {
        id: brightTexture

        sourceItem: brightPass
        hideSource: true
        visible: false
        live: root.visible && root.blooms
        textureSize: Qt.size(brightPass.width, brightPass.height)
    }

    GaussianBlur {
        id: blur

        width: brightPass.width
        height: brightPass.height
        visible: root.blooms
        source: brightTexture
        sourceSize: brightTexture.textureSize
        sigma: root.radius * root.scale
    }

    ShaderEffectSource {
        id: lightTexture

        sourceItem: blur
        hideSource: true
        visible: false
        live: root.visible && root.blooms
        textureSize: Qt.size(blur.width, blur.height)
        smooth: true
    }
}
