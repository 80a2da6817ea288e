// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import Quorvane.UI
import "GlassPainting.js" as Glass

// The rounded glass container of side panels. Children become its content,
// clipped to the rounded shape; the panel adds no padding of its own. The
// title is kept with the panel for whoever shows it, not drawn here.
Item {
    id: root

    property string title
    readonly property real cornerRadius: 24
    default property alias content: container.data

    GlassCanvas {
        // Shadow radius 10, straight below.
        margin: 16
        paintSurface: function (ctx, rect) {
            Glass.setShadow(ctx, Qt.rgba(0, 0, 0, 0.33), 10, 0)
            Glass.fillRoundedRect(ctx, rect, root.cornerRadius, Glass.withOpacity(ThemeColor.surfaceElevated, 0.1))
        }
    }

    Item {
        id: container

        anchors.fill: parent
        clip: true
        // Without shaders (the software renderer) the clip stays rectangular.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: RoundedCornerMask {
            radius: root.cornerRadius
        }
    }

    GlassCanvas {
        paintSurface: function (ctx, rect) {
            Glass.strokeInnerBorder(ctx, rect, root.cornerRadius, 1, ThemeColor.highlight)
        }
    }
}
