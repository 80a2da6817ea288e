// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// A push button that carries its view's one action: a rounded fill in its
// tint (the accent unless told), its title white and semibold on it. Pressed,
// the fill darkens; disabled, the whole button fades, so it still reads as
// the action it will be.
KeyboardButton {
    id: control

    property color tint: ThemeColor.accent
    cornerRadius: 6

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 14
    rightPadding: 14
    topPadding: 7
    bottomPadding: 7
    font.weight: Font.DemiBold
    opacity: enabled ? 1 : 0.45

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: "white"
        maximumLineCount: 1
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        objectName: "prominentFill"
        implicitWidth: 64
        implicitHeight: 28
        radius: control.cornerRadius
        color: control.down ? Qt.darker(control.tint, 1.25) : control.tint
    }
}
