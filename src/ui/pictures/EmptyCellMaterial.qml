// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick3D
import Quorvane.UI

// The faint wireframes of a picture's empty cells: unlit, see-through, never
// hiding what lies behind them. Their breathing is drawn from `scene`'s one
// clock value by the vertex shader, so a breathing picture changes nothing
// per cell from frame to frame.
CustomMaterial {
    required property GameScene scene
    // Device pixels per point of the window drawn into (see GameSceneNodes).
    property real devicePixelRatio: 2

    // As numbers: a colour property would reach the shader in linear light.
    readonly property color color: PictureStyle.wireframeColor
    property vector4d wireColor: Qt.vector4d(color.r, color.g, color.b, color.a)
    property real wireOpacity: PictureStyle.wireframeOpacity * Math.min(1, devicePixelRatio / 2)
    property real breathingTime: scene.breathingTime
    property real breathingPeak: scene.breathingPeak
    property real breathingHalfPeriod: scene.breathingHalfPeriod

    shadingMode: CustomMaterial.Unshaded
    vertexShader: "EmptyCellWireframe.vert"
    fragmentShader: "EmptyCellWireframe.frag"
    sourceBlend: CustomMaterial.One
    destinationBlend: CustomMaterial.OneMinusSrcAlpha
    cullMode: Material.NoCulling
    depthDrawMode: Material.NeverDepthDraw
}
