// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.impl
import Quorvane.UI
import "GlassPainting.js" as Glass

// A push button in the glass style: a translucent rounded surface with a
// sheen, a one-point rim of light and a soft shadow. The variant sets its
// weight: Standard for most buttons, Secondary a denser glass, Accent the
// button that carries the screen's main action.
KeyboardButton {
    id: control

    enum Variant { Standard, Secondary, Accent }

    property int variant: GlassButtonStyle.Standard
    // Set by an owner whose answer to a click takes a while: the button
    // stays darkened, as while held, until the answer shows.
    property bool taken: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    topPadding: 10
    bottomPadding: 10

    opacity: pressed ? 0.92 : 1
    scale: pressed ? 0.97 : 1
    Behavior on opacity {
        enabled: !AnimationTokens.reduceMotion
        NumberAnimation { duration: AnimationTokens.shortDuration * 1000; easing.type: Easing.InOutQuad }
    }
    Behavior on scale {
        enabled: !AnimationTokens.reduceMotion
        NumberAnimation { duration: AnimationTokens.shortDuration * 1000; easing.type: Easing.InOutQuad }
    }

    // The icon, when set, then the title, when set, centred; dimmed while disabled.
    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight
        opacity: control.enabled ? 1 : 0.4

        Row {
            id: content

            anchors.centerIn: parent
            spacing: 6

            IconImage {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.icon.source.toString() !== ""
                source: control.icon.source
                sourceSize.width: 16
                sourceSize.height: 16
                color: ThemeColor.textOnMaterial
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.text !== ""
                text: control.text
                textFormat: Text.PlainText
                font: control.font
                color: ThemeColor.textOnMaterial
            }
        }
    }

    background: Item {
        // Shadow radius 6 falling 3 down. It falls from the translucent
        // fill, so it is as strong as the fill is opaque, on average across
        // a gradient.
        GlassShadow {
            anchors.fill: parent
            cornerRadius: control.cornerRadius
            shadowRadius: 6
            offsetY: 3
            color: {
                switch (control.variant) {
                case GlassButtonStyle.Secondary:
                    return Glass.withOpacity(ThemeColor.shadowInner, 0.75 * (0.7 * ThemeColor.surfaceElevated.a
                                                                            + 0.82 * ThemeColor.backgroundSecondary.a) / 2)
                case GlassButtonStyle.Accent:
                    return Glass.withOpacity(ThemeColor.accent, 0.28 * (0.92 + 0.76) / 2 * ThemeColor.accent.a)
                default:
                    return Glass.withOpacity(ThemeColor.shadowInner, 0.4 * ThemeColor.surfaceElevated.a)
                }
            }
        }

        // Painted as the scene is synchronised, so the glass comes in the
        // same frame as the label over it.
        GlassButtonSurface {
            anchors.fill: parent
            variant: control.variant
            cornerRadius: control.cornerRadius
        }
        // Held or taken: darker from the next frame on, with no easing in
        // that a busy interface thread could hold back.
        Rectangle {
            objectName: "glassButtonHeld"
            anchors.fill: parent
            radius: control.cornerRadius
            color: "black"
            opacity: 0.22
            visible: control.down || control.taken
        }
    }
}
