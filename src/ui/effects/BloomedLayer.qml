// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// The effect of a layer that a Bloom reads as its overlay: the layer drawn
// with the bloom's light, so that a light beyond white keeps its hue (see
// BloomedLayer.frag). Set as the layer's effect, with the layer in floating
// point and `light` the Bloom's.
ShaderEffect {
    // The layer, set by the item whose effect this is.
    property var source
    property var light
    fragmentShader: "qrc:/Quorvane/UI/effects/BloomedLayer.frag.qsb"
}
