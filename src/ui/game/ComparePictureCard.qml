// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// One picture of the compare panel under its title, in a rounded frame
// `pictureHeight` points high. The picture is the card's child; it clips
// itself to the frame's corners (cornerRadius), so that the card lays no
// layer over a picture that moves.
Column {
    id: root

    required property string title
    property real pictureHeight: 300
    readonly property real cornerRadius: 16
    // What the title takes above the picture.
    readonly property real titleHeight: titleText.height + spacing
    default property alias picture: frame.data

    spacing: 8

    Text {
        id: titleText

        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: TextStyles.subheadline
        font.weight: Font.DemiBold
        color: ThemeColor.textOnMaterial
    }

    Item {
        width: root.width
        height: root.pictureHeight

        Item {
            id: frame

            anchors.fill: parent
            clip: true
        }

        Rectangle {
            anchors.fill: parent
            radius: root.cornerRadius
            color: "transparent"
            border.width: 1
            border.color: Qt.alpha(ThemeColor.highlight, 0.45)
        }
    }
}
