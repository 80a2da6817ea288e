// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// One tappable row standing for a block definition: a swatch of the block's
// colour and its label. A tap only calls the owner back.
Item {
    id: root

    // A blockDefinitionData.
    required property var definition

    signal tap()

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 16

    Accessible.role: Accessible.Button
    Accessible.name: definition.name
    Accessible.onPressAction: root.tap()

    Row {
        id: row

        x: 12
        y: 8
        spacing: 8

        Rectangle {
            objectName: "swatch"
            width: 40
            height: 40
            radius: 8
            color: root.definition.color
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            // Shown verbatim: a label is no text key.
            text: root.definition.label
            textFormat: Text.PlainText
            color: ThemeColor.primaryText
        }
    }

    TapHandler {
        onTapped: root.tap()
    }
}
