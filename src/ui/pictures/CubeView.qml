// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import Quorvane.UI

// The first layer of a picture as a flat grid of rounded squares, row 0 at
// the bottom as in the cube scene. The coloured squares grow and fade in
// together once, just after the view appears. Draws nothing for a picture
// without a first row or cell. Columns follow the first row; a shorter row
// leaves its missing cells empty.
Item {
    id: root

    required property pictureGrid colors
    property bool hasAnimated: false

    readonly property int rows: colors.rowCount
    readonly property int columns: colors.columnCount
    readonly property real spacing: 4
    readonly property real padding: 8
    readonly property real cellSide: rows > 0 && columns > 0
        ? Math.max(0, Math.min((width - 2 * padding - (columns - 1) * spacing) / columns,
                               (height - 2 * padding - (rows - 1) * spacing) / rows))
        : 0

    Timer {
        interval: 60
        running: !root.hasAnimated && root.visible
        onTriggered: root.hasAnimated = true
    }

    Grid {
        objectName: "cells"
        visible: root.rows > 0 && root.columns > 0
        anchors.centerIn: parent
        rows: root.rows
        columns: root.columns
        rowSpacing: root.spacing
        columnSpacing: root.spacing

        Repeater {
            model: root.rows * root.columns

            Rectangle {
                id: cell
                required property int index
                // Display row 0 shows the picture's last row.
                readonly property int pictureRow: root.rows - 1 - Math.floor(index / root.columns)
                readonly property int pictureColumn: index % root.columns
                readonly property bool occupied: root.colors.colorName(0, pictureRow, pictureColumn) !== ""

                objectName: "cell_" + pictureRow + "_" + pictureColumn
                width: root.cellSide
                height: root.cellSide
                radius: 6
                color: occupied ? root.colors.color(0, pictureRow, pictureColumn) : ThemeColor.backgroundSecondary
                scale: occupied && !root.hasAnimated ? 0.45 : 1.0
                opacity: occupied && !root.hasAnimated ? 0.0 : 1.0

                Behavior on scale {
                    enabled: !AnimationTokens.reduceMotion
                    SpringNumberAnimation { spring: PictureStyle.popInSpring }
                }
                Behavior on opacity {
                    enabled: !AnimationTokens.reduceMotion
                    SpringNumberAnimation { spring: PictureStyle.popInSpring }
                }
            }
        }
    }
}
