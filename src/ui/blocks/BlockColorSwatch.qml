// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// A placed Color block's swatch; a tap on it opens the value picker.
Rectangle {
    // The BlockView whose face shows it.
    required property BlockView view

    objectName: "colorSwatch"
    width: 50
    height: 50
    radius: 8
    color: view?.placed?.swatchColor ?? "transparent"
    border.color: ThemeColor.textOnMaterial
    border.width: 2

    Accessible.role: Accessible.Button
    Accessible.name: "Color swatch"
    Accessible.description: "Tap to change color"

    Component.onCompleted: view.valueTapArea = this
}
