// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// A one-line block label whose digits all take the width of the widest
// digit, so that a value's label keeps its width while the value changes
// within the same number of digits. Qt 6.4 cannot ask a font for its tabular
// digits. Most fonts' digits already share one width: the label is then one
// text. Where they differ, each character is a text of its own and each
// digit sits centred in a cell of the widest digit's width; a workspace
// holds hundreds of labels, so that costlier form is kept for such fonts.
Item {
    id: root

    property string text
    property font font
    property color color: ThemeColor.textOnMaterial

    FontMetrics {
        id: metrics

        font: root.font
    }

    readonly property var digitWidths: {
        const widths = []
        for (let digit = 0; digit <= 9; ++digit)
            widths.push(metrics.advanceWidth(String(digit)))
        return widths
    }
    readonly property real digitWidth: Math.max(...digitWidths)
    readonly property bool digitsShareWidth: digitWidths.every(width => width === digitWidth)
    readonly property Item shown: digitsShareWidth ? whole : cells

    implicitWidth: shown.implicitWidth
    implicitHeight: shown.implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Text {
        id: whole

        visible: root.digitsShareWidth
        text: visible ? root.text : ""
        font: root.font
        color: root.color
        textFormat: Text.PlainText
        Accessible.ignored: true
    }

    Row {
        id: cells

        visible: !root.digitsShareWidth

        Repeater {
            model: cells.visible ? Array.from(root.text) : []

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
}
