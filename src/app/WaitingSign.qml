// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Shapes
import Quorvane.UI

// A quiet sign that a press was taken and its screen is on its way: a small
// round glass with an arc turning in it (still, where less motion is wished).
Item {
    id: root

    property bool reduceMotion: false

    objectName: "waitingSign"
    width: 40
    height: 40
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(0.08, 0.09, 0.12, 0.72)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.18)
    }

    Shape {
        id: arc

        anchors.centerIn: parent
        width: 20
        height: 20
        antialiasing: true

        ShapePath {
            strokeColor: ThemeColor.hint
            strokeWidth: 2.5
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: 10
                centerY: 10
                radiusX: 8
                radiusY: 8
                startAngle: 0
                sweepAngle: 270
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: root.visible && !root.reduceMotion
        }
    }
}
