// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import Quorvane.UI
import "../style/GlassPainting.js" as Glass

// The one design of EmptySlotView and BooleanEmptySlotView, which differ only
// in the outline (`notched`). It keeps no state: everything shown follows
// from the inputs, which its host rebuilds as a drag or a hint moves on.
Item {
    id: root

    property real socketWidth: 40
    property real socketHeight: 40
    // "none", "accepting", "rejecting" or "hinting" (SocketHighlightState).
    property string highlightState: "none"
    // The drop target under the pointer right now.
    property bool isActive: false
    // The label of the block that would land here; undefined for none. An
    // empty text still counts as a label.
    property var ghostPreviewLabel: undefined
    // Raised by the host when a block lands here: the slot pulses.
    property int receptionPulse: 0
    // Kept for the host; the slot never calls it.
    property var dragCallback: function (event) {}
    property bool notched: false

    readonly property bool hasGhost: typeof ghostPreviewLabel === "string"
    readonly property bool hinting: highlightState === "hinting"
    readonly property color stateColor: {
        switch (highlightState) {
        case "accepting":
            return ThemeColor.accent
        case "rejecting":
            return ThemeColor.destructive
        case "hinting":
            return ThemeColor.hint
        default:
            return isActive ? Glass.withOpacity(ThemeColor.accent, 0.9) : ThemeColor.textOnMaterial
        }
    }
    readonly property string accessibilityHint: {
        const base = {
            "accepting": "Accepts this block.",
            "rejecting": "Does not accept this block.",
            "hinting": "Hint: connect a block here."
        }[highlightState] ?? "Empty slot."
        return isActive ? base + " Active drop target." : base
    }

    // 0 at rest, 1 while active: outline width, glow and scale follow it with
    // a short ease-out.
    property real activeAmount: isActive ? 1 : 0
    Behavior on activeAmount {
        enabled: !AnimationTokens.reduceMotion
        NumberAnimation {
            duration: 120
            easing.type: Easing.OutQuad
        }
    }
    // The hint's swell: 0 → 1 → 0 whenever the slot becomes or stops being hinted.
    property real hintPhase: 0
    readonly property real hintScale: hinting ? 0.96 + 0.12 * hintPhase : 1.0

    onHintingChanged: {
        if (!AnimationTokens.reduceMotion)
            hintSwell.restart()
    }
    SequentialAnimation {
        id: hintSwell

        NumberAnimation {
            target: root
            property: "hintPhase"
            from: 0
            to: 1
            duration: 800
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: root
            property: "hintPhase"
            to: 0
            duration: 800
            easing.type: Easing.InOutQuad
        }
    }

    width: socketWidth
    height: socketHeight
    transform: [
        Scale {
            origin.x: root.width / 2
            origin.y: root.height / 2
            xScale: (1 + 0.06 * root.activeAmount) * root.hintScale
            yScale: xScale
        },
        PulseModifier {
            target: root
            trigger: root.receptionPulse
            targetScale: 1.12
        }
    ]

    Accessible.role: Accessible.StaticText
    Accessible.description: accessibilityHint

    GlassCanvas {
        id: outline

        // Room for the 10-point hint glow.
        margin: 14
        paintSurface: function (ctx, rect) {
            ctx.translate(rect.x, rect.y)
            const path = root.notched ? BlockShapes.booleanSlotPath(rect.width, rect.height, 8, 6) : ""
            const trace = function () {
                if (root.notched)
                    ctx.path = path
                else
                    Glass.roundedRectPath(ctx, Qt.rect(0, 0, rect.width, rect.height), 8)
            }
            if (root.hinting && root.hintPhase > 0) {
                Glass.setShadow(ctx, Glass.withOpacity(ThemeColor.hint, 0.6 * root.hintPhase), 10, 0)
                trace()
                ctx.fillStyle = ThemeColor.placeholder
                ctx.fill()
            }
            Glass.setShadow(ctx, Glass.withOpacity(root.stateColor, 0.35 * root.activeAmount), 6, 0)
            trace()
            ctx.fillStyle = root.hasGhost ? Glass.withOpacity(ThemeColor.surfaceElevated, 0.6) : ThemeColor.placeholder
            ctx.fill()
            ctx.lineWidth = 2 + root.activeAmount
            ctx.strokeStyle = root.stateColor
            ctx.stroke()
            Glass.clearShadow(ctx)
        }

        Connections {
            target: root
            function onStateColorChanged() { outline.requestPaint() }
            function onActiveAmountChanged() { outline.requestPaint() }
            function onHintPhaseChanged() { outline.requestPaint() }
            function onHasGhostChanged() { outline.requestPaint() }
            function onNotchedChanged() { outline.requestPaint() }
        }
    }

    // The chip of the dragged block's label, made only while there is one:
    // most slots never show it, and its canvas holds a picture of its own.
    property Item ghostChip: null
    onHasGhostChanged: showGhostChip()
    Component.onCompleted: showGhostChip()
    function showGhostChip() {
        if (hasGhost && !ghostChip) {
            ghostChip = ghostChipComponent.createObject(root)
        } else if (!hasGhost && ghostChip) {
            ghostChip.visible = false
            ghostChip.destroy()
            ghostChip = null
        }
    }

    Component {
        id: ghostChipComponent

        Item {
            id: chip

            objectName: "ghostChip"
            anchors.centerIn: parent
            width: Math.min(ghostText.implicitWidth + 8, root.width - 6)
            height: ghostText.implicitHeight + 4

            GlassCanvas {
                id: chipOutline

                paintSurface: function (ctx, rect) {
                    Glass.fillRoundedRect(ctx, rect, 4, Glass.withOpacity(root.stateColor, 0.14))
                    ctx.setLineDash([3, 2])
                    Glass.strokeInnerBorder(ctx, rect, 4, 1, Glass.withOpacity(root.stateColor, 0.55))
                }

                Connections {
                    target: root
                    function onStateColorChanged() { chipOutline.requestPaint() }
                }
            }

            Text {
                id: ghostText

                objectName: "ghostText"
                // Shrinks to fit the chip, down to 0.6 of its size, then is cut.
                // Scaled rather than set in a smaller font: a font size is whole
                // pixels and 9 shrinks no further than to 6 (0.67) that way.
                readonly property real room: chip.width - 8
                readonly property real fit: Math.max(0.6, Math.min(1, room / Math.max(1, implicitWidth)))

                anchors.centerIn: parent
                width: room / fit
                scale: fit
                text: root.hasGhost ? root.ghostPreviewLabel : ""
                textFormat: Text.PlainText
                color: Glass.withOpacity(root.stateColor, 0.9)
                font.pixelSize: 9
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                maximumLineCount: 1
            }
        }
    }
}
