// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The whole face of a placed label-only block: its value or label; a tap on
// a Number's value opens the value picker.
Item {
    id: label

    // The BlockView whose face it is.
    required property BlockView view

    objectName: "valueLabel"
    implicitWidth: Math.max(50, valueText.width + 24)
    implicitHeight: valueText.implicitHeight + 20

    TabularDigitsLabel {
        id: valueText

        anchors.centerIn: parent
        text: label.view?.placed?.displayLabel ?? ""
        font.pixelSize: 18
        font.weight: Font.Medium
    }

    Component.onCompleted: view.valueTapArea = this
}
