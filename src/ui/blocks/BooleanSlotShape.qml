// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Shapes
import Quorvane.UI

// A rounded rectangle with a half circle cut into its left edge, filling the
// item: the outline of puzzle-left blocks. The geometry comes from
// BooleanSlotPath, which the boolean empty slot draws as well.
Shape {
    id: root

    property real cornerRadius: 8
    property real notchRadius: 6
    property color fillColor: "transparent"

    // The geometry renderer draws hard edges; multisampling smooths the curves.
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
    layer.samples: 4

    ShapePath {
        fillColor: root.fillColor
        strokeColor: "transparent"
        strokeWidth: 0

        PathSvg {
            path: BlockShapes.booleanSlotPath(root.width, root.height, root.cornerRadius, root.notchRadius)
        }
    }
}
