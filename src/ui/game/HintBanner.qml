// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The current hint floating over the canvas: a bar and an icon in the hint
// colour and the hint's sentence; a tick when everything is correct.
Item {
    id: root

    required property string message
    required property bool isAllCorrect

    // Read out by assistive technology when its owner raises an alert.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    implicitWidth: row.implicitWidth + 28
    implicitHeight: row.implicitHeight + 20

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        radius: 12
        color: Qt.alpha(ThemeColor.hint, 0.2)
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Qt.alpha(ThemeColor.surfaceElevated, 0.92)
        border.width: 1
        border.color: Qt.alpha(ThemeColor.hint, 0.4)
    }

    Row {
        id: row

        x: 14
        y: 10
        spacing: 8

        Rectangle {
            width: 4
            height: row.height
            radius: 2
            color: ThemeColor.hint
        }
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.isAllCorrect ? "checkmark.circle.fill" : "lightbulb.max.fill"
            color: ThemeColor.hint
        }
        Text {
            objectName: "hintMessage"
            anchors.verticalCenter: parent.verticalCenter
            text: root.message
            textFormat: Text.PlainText
            font.pixelSize: TextStyles.subheadline
            font.weight: Font.Medium
            color: ThemeColor.primaryText
        }
    }
}
