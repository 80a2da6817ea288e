// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The placement ripple frozen at one moment: three rounded outlines of a
// block of blockSize, centred on this item and cut off at its bounds. A
// shader that cannot be used prints one line and leaves the item blank.
ShaderEffect {
    id: root

    // 0 when the block lands, 1 when every ring has faded out.
    property real progress: 0
    required property size blockSize

    readonly property size viewSize: Qt.size(width, height)
    readonly property real cornerRadius: PlacementRipple.cornerRadius
    readonly property vector4d ringScales: PlacementRipple.ringScales(progress)
    readonly property vector4d ringOpacities: PlacementRipple.ringOpacities(progress)
    readonly property vector4d lineHalfWidths: PlacementRipple.lineHalfWidths

    visible: PlacementRipple.canDraw(viewSize, blockSize)
    fragmentShader: "qrc:/Quorvane/UI/effects/PlacementOutline.frag.qsb"

    onStatusChanged: {
        if (status === ShaderEffect.Error)
            console.warn("[PlacementEffect] Pipeline error: " + log)
    }
}
