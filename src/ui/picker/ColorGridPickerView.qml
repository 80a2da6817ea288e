// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Quorvane.UI

// The value picker's colour grid: one swatch per colour in its fixed order,
// laid out row by row. It does not know the block's colour and marks none:
// the keyboard starts on the first swatch, and the swatch that has it is
// drawn with the focus mark, so Space chooses the colour the player sees.
Item {
    id: root

    // The grid's columns: how many, the least width of each and the gap
    // between them, all chosen by the sheet.
    required property int columns
    required property real minimumColumnWidth
    required property real columnSpacing
    readonly property real rowSpacing: 12

    signal colorSelected(string colorName)

    implicitWidth: columns * 64 + (columns - 1) * columnSpacing + 2 * 16
    implicitHeight: grid.implicitHeight + 2 * 16

    Grid {
        id: grid

        readonly property real cellWidth:
            Math.max(root.minimumColumnWidth, (width - (root.columns - 1) * root.columnSpacing) / root.columns)

        anchors.centerIn: parent
        width: parent.width - 2 * 16
        columns: root.columns
        columnSpacing: root.columnSpacing
        rowSpacing: root.rowSpacing

        Repeater {
            model: ColorSwatchList.swatches

            KeyboardButton {
                id: swatch

                required property var modelData
                required property int index

                objectName: "swatch " + modelData.name
                width: grid.cellWidth
                height: 56
                focus: index === 0
                cornerRadius: 8
                Accessible.name: qsTr("%1 color").arg(modelData.name)
                Accessible.description: qsTr("Select this color")
                onClicked: root.colorSelected(modelData.name)

                background: Rectangle {
                    radius: swatch.cornerRadius
                    color: swatch.modelData.color
                    border.width: 1
                    border.color: ThemeColor.borderDefault
                }
            }
        }
    }
}
