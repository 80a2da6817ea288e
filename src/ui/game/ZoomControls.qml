// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// Zoom out, zoom in and fit, as three buttons that only report the tap; the
// canvas's viewport keeps the zoom within its limits, so they are never
// disabled. They are drawn as standard glass buttons, the look of the header
// they stand in: Qt Quick has no style a row could hand to its buttons.
Row {
    id: root

    signal tapMinus
    signal tapPlus
    signal tapFit

    spacing: 8
    Accessible.role: Accessible.Grouping
    Accessible.name: "Zoom controls"

    GlassButtonStyle {
        objectName: "zoomOutButton"
        // U+2212 MINUS SIGN: as wide as the plus, unlike the hyphen.
        text: "\u2212"
        onClicked: root.tapMinus()
    }

    GlassButtonStyle {
        objectName: "zoomInButton"
        text: "+"
        onClicked: root.tapPlus()
    }

    GlassButtonStyle {
        objectName: "fitButton"
        text: "Fit"
        onClicked: root.tapFit()
    }
}
