// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.impl
import Quorvane.UI

// The game's icon for a symbol name, tinted and drawn at `size` points square.
IconImage {
    required property string symbol
    property real size: 16

    source: SymbolIcons.url(symbol)
    sourceSize.width: size
    sourceSize.height: size
    width: size
    height: size
    color: ThemeColor.textOnMaterial
}
