// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import Quorvane.UI

// A scrolling row of category chips. A tap selects the chip's category by
// writing selectedCategory, which the owner binds to or aliases; tapping the
// selected chip writes the same value again.
Flickable {
    id: root

    // Category titles, in the order shown.
    required property var categories
    // The selected category's title; empty selects no chip.
    property string selectedCategory: ""

    implicitHeight: chips.implicitHeight
    contentWidth: chips.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: chips

        leftPadding: 16
        rightPadding: 16
        spacing: 12

        Repeater {
            model: root.categories

            Rectangle {
                id: chip

                required property string modelData
                readonly property bool selected: root.selectedCategory === modelData

                objectName: "category_" + modelData
                implicitWidth: content.implicitWidth + 32
                implicitHeight: content.implicitHeight + 16
                radius: 20
                color: selected ? BlockCategoryStyle.color(modelData) : ThemeColor.backgroundSecondary

                Accessible.role: Accessible.Button
                Accessible.name: modelData
                Accessible.onPressAction: root.selectedCategory = chip.modelData

                Row {
                    id: content

                    anchors.centerIn: parent
                    spacing: 6

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: BlockCategoryStyle.symbol(chip.modelData)
                        size: label.font.pixelSize + 2
                        color: label.color
                    }

                    Text {
                        id: label

                        objectName: "title"
                        text: chip.modelData
                        textFormat: Text.PlainText
                        font.weight: chip.selected ? Font.DemiBold : Font.Normal
                        color: chip.selected ? ThemeColor.textOnMaterial : ThemeColor.primaryText
                    }
                }

                TapHandler {
                    onTapped: root.selectedCategory = chip.modelData
                }
            }
        }
    }
}
