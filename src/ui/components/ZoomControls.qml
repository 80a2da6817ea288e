// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// Zoom out, zoom in and fit, as three plain buttons that only report the tap;
// the canvas's viewport keeps the zoom within its limits, so they are never
// disabled. They take the look of the surrounding style.
Row {
    id: root

    signal tapMinus
    signal tapPlus
    signal tapFit

    spacing: 8
    Accessible.role: Accessible.Grouping
    Accessible.name: "Zoom controls"

    Button {
        objectName: "zoomOutButton"
        // U+2212 MINUS SIGN: as wide as the plus, unlike the hyphen.
        text: "\u2212"
        onClicked: root.tapMinus()
    }

    Button {
        objectName: "zoomInButton"
        text: "+"
        onClicked: root.tapPlus()
    }

    Button {
        objectName: "fitButton"
        text: "Fit"
        onClicked: root.tapFit()
    }
}
