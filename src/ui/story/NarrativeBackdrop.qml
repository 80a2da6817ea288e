// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// A chapter's narrative backdrop: the base colour with a diagonal gradient
// from the top-leading corner, or with a 1-point scan line every 3 points.
Rectangle {
    id: root

    required property var narrativeBackground

    color: narrativeBackground.baseColor

    Canvas {
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const background = root.narrativeBackground
            const stops = background.overlayGradientColors
            // Gradient themes carry overlay colours and scan-line themes a line
            // colour; each draws what it carries.
            if (stops.length > 0) {
                const gradient = ctx.createLinearGradient(0, 0, width, height)
                for (let i = 0; i < stops.length; ++i)
                    gradient.addColorStop(stops.length > 1 ? i / (stops.length - 1) : 0, stops[i])
                ctx.fillStyle = gradient
                ctx.fillRect(0, 0, width, height)
            } else if (background.scanlineColor !== undefined) {
                ctx.fillStyle = background.scanlineColor
                for (let y = 0; y < height; y += 3)
                    ctx.fillRect(0, y, width, 1)
            }
        }
    }
}
