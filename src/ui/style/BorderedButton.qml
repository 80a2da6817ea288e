// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// A push button for a secondary action beside a view's title, such as
// closing a sheet: a raised rounded fill with a rim of light, its title in
// the text colour on it. Pressed, the fill darkens; disabled, the whole
// button fades. Drawn in full from the theme, so no platform style can leave
// it a bare box.
KeyboardButton {
    id: control

    cornerRadius: 6

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 14
    rightPadding: 14
    topPadding: 7
    bottomPadding: 7
    opacity: enabled ? 1 : 0.45

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: ThemeColor.textOnMaterial
        maximumLineCount: 1
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        objectName: "borderedFill"
        implicitWidth: 64
        implicitHeight: 28
        radius: control.cornerRadius
        color: control.down ? Qt.darker(ThemeColor.surfaceElevated, 1.3) : ThemeColor.surfaceElevated
        border.width: 1
        border.color: ThemeColor.highlight
    }
}
