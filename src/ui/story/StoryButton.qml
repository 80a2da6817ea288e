// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The plain button of the story screens: the label on a tinted rounded
// rectangle, corner radius 8.
KeyboardButton {
    id: control

    property color textColor
    property color tint
    property real tintOpacity: 0.2
    property string fontFamily
    property string accessibleHint

    leftPadding: 20
    rightPadding: 20
    topPadding: 10
    bottomPadding: 10
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    cornerRadius: 8
    font.family: fontFamily
    font.pixelSize: 16
    font.weight: Font.Medium

    Accessible.name: text
    Accessible.description: accessibleHint

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: 8
        color: Qt.rgba(control.tint.r, control.tint.g, control.tint.b, control.tintOpacity)
    }
}
