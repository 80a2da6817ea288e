// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick3D
import Quorvane.UI

// The glass of a level slot, one layer of it: the board draws each cube's
// far faces (cullMode FrontFaceCulling) before its near ones
// (BackFaceCulling), so the two layers blend in order. It writes no depth,
// so the thumbnail inside stays whole behind it.
CustomMaterial {
    property real diffuseAlpha: LevelBoardStyle.glassDiffuseAlpha
    property real glassOpacity: LevelBoardStyle.glassOpacity
    property real glassRoughness: LevelBoardStyle.glassRoughness
    property real specularAmount: LevelBoardStyle.glassSpecularAmount
    property real fresnelPower: LevelBoardStyle.glassFresnelPower
    property real clearcoatAmount: LevelBoardStyle.glassClearcoatAmount
    property real clearcoatRoughness: LevelBoardStyle.glassClearcoatRoughness
    property real emission: LevelBoardStyle.glassEmissionIntensity
    // The gray surroundings' light, linear, that the glass reflects.
    property real surroundings: LevelBoardStyle.environmentRadiance
    // How bright the board's surroundings are, linear: the chapters' dark backdrops.
    property real backdropLevel: LevelBoardStyle.backdropLevel

    shadingMode: CustomMaterial.Shaded
    fragmentShader: "SlotGlass.frag"
    sourceBlend: CustomMaterial.One
    destinationBlend: CustomMaterial.OneMinusSrcAlpha
    depthDrawMode: Material.NeverDepthDraw
}
