// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// A one-line block label whose digits all take the width of the widest
// digit, so that a value's label keeps its width while the value changes
// within the same number of digits. Qt 6.4 cannot ask a font for its tabular
// digits, and a font's own digits may differ in width: each digit sits
// centred in a cell of its own; every other character keeps its width.
Row {
    id: root

    property string text
    property font font
    property color color: ThemeColor.textOnMaterial

    FontMetrics {
        id: metrics

        font: root.font
    }

    readonly property real digitWidth: {
        let widest = 0
        for (let digit = 0; digit <= 9; ++digit)
            widest = Math.max(widest, metrics.advanceWidth(String(digit)))
        return widest
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Repeater {
        model: Array.from(root.text)

        Text {
            required property string modelData

            width: modelData >= "0" && modelData <= "9" ? root.digitWidth : implicitWidth
            text: modelData
            font: root.font
            color: root.color
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            Accessible.ignored: true
        }
    }
}
