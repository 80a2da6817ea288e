// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// A canvas over its parent, grown by `margin` on every side so that a surface
// drawn at the parent's bounds has room for its shadow. Set `paintSurface` to a
// function(ctx, rect) that draws into rect, the parent's bounds in canvas
// coordinates; call requestPaint() when what it draws changes.
Canvas {
    id: canvas

    property real margin: 0
    property var paintSurface: function (ctx, rect) {}
    // Set once what the canvas painted has been rendered.
    property bool drawn: false

    anchors.fill: parent
    anchors.margins: -margin

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        paintSurface(ctx, Qt.rect(margin, margin, width - 2 * margin, height - 2 * margin))
    }
    onPainted: drawn = true
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
}
