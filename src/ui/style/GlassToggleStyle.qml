// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI
import "GlassPainting.js" as Glass

// An on/off switch in the glass style followed by its label. Only the switch
// reacts to a tap: it flips `checked`, emits toggled(), and the thumb slides
// to the other end with the fast spring while the colours follow. A change of
// `checked` from outside takes effect at once. Tab reaches the switch, which
// then carries the focus mark, and Space or Return flips it as a tap does.
Item {
    id: root

    property bool checked: false
    property string text
    property real trackWidth: 52
    property real trackHeight: 30
    property real thumbDiameter: 24
    property real thumbPadding: 3

    // 0 while off, 1 while on; it travels between the two with the spring.
    readonly property real onAmount: flip.onAmount
    readonly property alias switchItem: switchItem

    signal toggled

    function toggle() {
        flip.animated = true
        checked = !checked
        flip.animated = false
        toggled()
    }

    // The switch and its label show once the switch's canvases have
    // painted, so that no frame shows the label alone.
    property bool appeared: false
    readonly property bool canvasesReady: Glass.canvasesDrawn(switchItem)
    onCanvasesReadyChanged: if (canvasesReady) appeared = true
    Component.onCompleted: if (canvasesReady) appeared = true

    implicitWidth: switchItem.width + 10 + label.implicitWidth
    implicitHeight: Math.max(switchItem.height, label.implicitHeight)

    QtObject {
        id: flip

        property bool animated: false
        property real onAmount: root.checked ? 1 : 0

        Behavior on onAmount {
            enabled: flip.animated && !AnimationTokens.reduceMotion
            SpringNumberAnimation { spring: AnimationTokens.fastSpring }
        }
        onOnAmountChanged: {
            track.requestPaint()
            thumb.requestPaint()
        }
    }

    Item {
        id: switchItem

        objectName: root.objectName !== "" ? root.objectName + "Switch" : ""
        width: root.trackWidth
        height: root.trackHeight
        anchors.verticalCenter: parent.verticalCenter
        opacity: root.appeared ? 1 : 0
        activeFocusOnTab: true
        Keys.onSpacePressed: root.toggle()
        Keys.onReturnPressed: root.toggle()
        Keys.onEnterPressed: root.toggle()

        Accessible.role: Accessible.Button
        // Named after its label; "On" or "Off" only for a switch without one.
        Accessible.name: root.text !== "" ? root.text : (root.checked ? "On" : "Off")
        Accessible.description: "Double-tap to toggle"
        Accessible.checkable: true
        Accessible.checked: root.checked
        Accessible.onPressAction: root.toggle()

        // Shadow radius 4 falling 2 down, from the translucent track.
        GlassShadow {
            anchors.fill: parent
            cornerRadius: height / 2
            shadowRadius: 4
            offsetY: 2
            color: Glass.withOpacity(ThemeColor.shadowInner, 0.5 * 0.4 * ThemeColor.surfaceElevated.a)
        }

        GlassCanvas {
            id: track

            paintSurface: function (ctx, rect) {
                const on = flip.onAmount
                const capsule = rect.height / 2
                const highlight = ThemeColor.highlight
                Glass.fillRoundedRect(ctx, rect, capsule, Glass.withOpacity(ThemeColor.surfaceElevated, 0.4))
                Glass.fillRoundedRect(ctx, rect, capsule, Glass.verticalGradient(ctx, rect, 0.5, [
                    Glass.withOpacity(highlight, 0.3 + 0.2 * Math.max(0, Math.min(1, on))), "transparent"]))
                Glass.strokeInnerBorder(ctx, rect, capsule, 1,
                                        Glass.mix(highlight, Glass.withOpacity(ThemeColor.accent, 0.6), on))
            }
        }

        Item {
            id: thumbFrame

            readonly property real travel: root.trackWidth - width

            width: root.thumbDiameter + 2 * root.thumbPadding
            height: width
            anchors.verticalCenter: parent.verticalCenter
            x: travel * flip.onAmount

            // Shadow radius 3 falling 2 down, from the translucent thumb.
            GlassShadow {
                anchors.fill: parent
                anchors.margins: root.thumbPadding
                cornerRadius: width / 2
                shadowRadius: 3
                offsetY: 2
                color: Glass.withOpacity(ThemeColor.shadowInner, 0.6 * 0.7 * ThemeColor.surfaceElevated.a)
            }

            GlassCanvas {
                id: thumb

                paintSurface: function (ctx, rect) {
                    const on = flip.onAmount
                    const disc = Qt.rect(rect.x + root.thumbPadding, rect.y + root.thumbPadding,
                                         root.thumbDiameter, root.thumbDiameter)
                    const round = disc.width / 2
                    const accent = ThemeColor.accent
                    Glass.fillRoundedRect(ctx, disc, round, Glass.withOpacity(ThemeColor.surfaceElevated, 0.7))
                    Glass.fillRoundedRect(ctx, disc, round, Glass.diagonalGradient(ctx, disc, [
                        Glass.withOpacity(ThemeColor.highlight, 0.8), "transparent"]))
                    if (on > 0)
                        Glass.fillRoundedRect(ctx, disc, round, Glass.withOpacity(accent, 0.15 * Math.min(1, on)))
                    Glass.strokeInnerBorder(ctx, disc, round, 0.5,
                                            Glass.mix(ThemeColor.highlight, Glass.withOpacity(accent, 0.5), on))
                }
            }
        }

        TapHandler {
            onTapped: root.toggle()
        }

        FocusMark {
            shown: switchItem.activeFocus
            cornerRadius: height / 2
        }
    }

    Text {
        id: label

        objectName: "label"
        x: switchItem.width + 10
        anchors.verticalCenter: parent.verticalCenter
        opacity: root.appeared ? 1 : 0
        text: root.text
        textFormat: Text.PlainText
        color: ThemeColor.textOnMaterial
    }
}
