// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// A text of a block face: the label shown verbatim, brackets, a number.
Text {
    property real minimumWidth: 0
    // The face sets its size and weight as it makes the text.
    property int pixelSize: 18
    property int weight: Font.Normal

    width: Math.max(minimumWidth, implicitWidth)
    color: ThemeColor.textOnMaterial
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    maximumLineCount: 1
    textFormat: Text.PlainText
    font.pixelSize: pixelSize
    font.weight: weight
}
