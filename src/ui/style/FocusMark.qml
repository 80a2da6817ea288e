// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The mark of the control that has the keyboard, the one Space and Return
// press: a ring of the accent colour just outside its rounded edge, with a
// dark rim beyond, so that it reads over the glass, both chapters' backdrops
// and a dimmed screen alike. It fills its parent and draws outside it.
Item {
    id: root

    property bool shown: false
    // The corner radius of the control's own shape.
    property real cornerRadius: 12

    anchors.fill: parent
    visible: shown

    Rectangle {
        anchors.fill: parent
        anchors.margins: -6
        radius: root.cornerRadius + 6
        antialiasing: true
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.5)
    }
    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        anchors.margins: -4
        radius: root.cornerRadius + 4
        antialiasing: true
        color: "transparent"
        border.width: 2
        border.color: ThemeColor.accent
    }
}
