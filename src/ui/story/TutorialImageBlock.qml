// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// An illustration of a tutorial page, wiped in from the top while it is
// being revealed. A picture the game lacks shows a placeholder with its name.
Item {
    id: frame

    required property var block
    required property TutorialPageReveal reveal
    property bool revealing: false

    readonly property bool small: frame.block.small
    readonly property real maxWidth: small ? 312 : 624
    readonly property real maxHeight: small ? 130 : 260
    // The width the text column leaves; the frame never passes it. A
    // narrower frame keeps the full frame's proportions, so the picture
    // fitted inside still fills it.
    property real availableWidth: maxWidth
    readonly property real fraction: frame.revealing ? frame.reveal.imageRevealFraction : 1
    // The state jumps; the drawing follows over the reveal's duration.
    property real drawnFraction: fraction
    Behavior on drawnFraction {
        enabled: frame.fraction > 0 && !frame.reveal.reduceMotion
        NumberAnimation { duration: frame.reveal.imageRevealDuration * 1000; easing.type: Easing.OutQuad }
    }

    implicitWidth: Math.max(0, Math.min(maxWidth, availableWidth))
    implicitHeight: implicitWidth * maxHeight / maxWidth
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: "Tutorial illustration: " + frame.block.name

    Item {
        width: parent.width
        height: parent.height * frame.drawnFraction
        clip: true

        Image {
            id: picture

            width: frame.width
            height: frame.height
            source: frame.block.source
            fillMode: Image.PreserveAspectFit
            // Cut round to the border's corners; the wipe cuts its bottom
            // straight until it is done.
            layer.enabled: status === Image.Ready && GraphicsInfo.api !== GraphicsInfo.Software
            layer.effect: RoundedCornerMask {
                radius: 12
            }
        }
        // A picture the game lacks shows its name instead.
        Rectangle {
            objectName: "placeholder"
            visible: picture.status !== Image.Ready
            width: frame.width
            height: frame.height
            radius: 12
            color: Qt.rgba(ThemeColor.backgroundSecondary.r, ThemeColor.backgroundSecondary.g,
                           ThemeColor.backgroundSecondary.b, 0.5)

            Column {
                anchors.centerIn: parent
                spacing: 6

                SymbolIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    symbol: "photo"
                    size: 22
                    color: ThemeColor.secondaryText
                }
                Text {
                    objectName: "placeholderName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: frame.block.name
                    textFormat: Text.PlainText
                    color: ThemeColor.secondaryText
                    font.family: FontFamilies.monospace
                    font.pixelSize: TextStyles.caption
                }
            }
        }
        // The border grows with the wipe.
        Rectangle {
            width: frame.width
            height: frame.height
            radius: 12
            color: "transparent"
            visible: frame.drawnFraction > 0
            border.width: 1
            border.color: Qt.rgba(ThemeColor.highlight.r, ThemeColor.highlight.g, ThemeColor.highlight.b, 0.4)
        }
    }
}
