// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI
import "GlassPainting.js" as Glass

// The rounded glass container of side panels. Children become its content,
// clipped to the rounded shape; the panel adds no padding of its own. The
// title is kept with the panel for whoever shows it, not drawn here.
//
// The surface is built from scene-graph pieces rather than painted: a shared
// picture of the shadow with the fill over it, and a rim, so a panel of any
// size costs a few quads per frame and nothing to resize or slide.
Item {
    id: root

    property string title
    readonly property real cornerRadius: 24
    default property alias content: container.data

    readonly property color fill: Glass.withOpacity(ThemeColor.surfaceElevated, 0.1)
    // A panel floating over a busy screen (a menu, a question) lays a dark
    // veil under itself, so that nothing beneath competes with its text;
    // side panels, over the plain backdrop, need none.
    property bool floating: false
    // The screen a floating panel lies over, blurred beneath it as frosted
    // glass; the veil is then lighter. Without it, or without shaders, the
    // veil alone hides what is beneath.
    property Item backdrop: null

    // Made only for a floating panel with something beneath to frost: a
    // blur's passes are layers, each with a texture and a renderer of its
    // own for as long as it exists, even hidden and drawing nothing.
    Loader {
        id: frost

        readonly property bool blurs: item !== null && item.blurs

        anchors.fill: parent
        active: root.floating && root.backdrop !== null
        sourceComponent: BackdropBlur {
            backdrop: root.backdrop
            cornerRadius: root.cornerRadius
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: root.floating
        radius: root.cornerRadius
        antialiasing: true
        color: Glass.withOpacity(ThemeColor.backgroundPrimary, frost.blurs ? 0.55 : 0.9)
    }

    // Shadow radius 10, straight below; it falls from the translucent fill,
    // so only as much of it shows as the fill covers. The fill comes in the
    // shadow's own picture: one pass over the panel in every frame, not two.
    GlassShadow {
        anchors.fill: parent
        cornerRadius: root.cornerRadius
        shadowRadius: 10
        color: Qt.rgba(0, 0, 0, 0.33 * root.fill.a)
        fillColor: root.fill
    }

    Item {
        id: container

        // A point at least r(1 - 1/sqrt 2) from both edges of a corner lies
        // inside its arc, so content kept that far from every edge needs no cut.
        readonly property real safeInset: root.cornerRadius * (1 - Math.SQRT1_2)
        readonly property bool reachesCorners: childrenRect.width > 0 && childrenRect.height > 0
                                               && (childrenRect.x < safeInset || childrenRect.y < safeInset
                                                   || childrenRect.x + childrenRect.width > width - safeInset
                                                   || childrenRect.y + childrenRect.height > height - safeInset)

        anchors.fill: parent
        clip: true
        // The cut renders the content into a layer, redrawn whenever any of
        // it changes, so only content that reaches the corners pays for it.
        // Without shaders (the software renderer) the clip stays rectangular.
        layer.enabled: reachesCorners && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: RoundedCornerMask {
            radius: root.cornerRadius
        }
    }

    // The rim, one point wide, inside the edge.
    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        antialiasing: true
        color: "transparent"
        border.width: 1
        border.color: ThemeColor.highlight
    }
}
