// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The title block at the top of a glass panel: the icon and title, and a
// caption line below, which keeps its height even when the subtitle is empty.
Column {
    id: root

    required property string title
    required property string subtitle
    required property string icon

    spacing: 4

    Row {
        spacing: 6

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.icon
            size: titleLabel.font.pixelSize + 2
        }

        Text {
            id: titleLabel

            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: TextStyles.headline
            font.weight: Font.DemiBold
            color: ThemeColor.textOnMaterial
        }
    }

    Text {
        text: root.subtitle
        textFormat: Text.PlainText
        // A Column skips an item of zero size, and an empty text has none.
        width: Math.max(implicitWidth, 1)
        height: Math.max(implicitHeight, captionMetrics.height)
        font.pixelSize: TextStyles.caption
        color: ThemeColor.textOnMaterial

        FontMetrics {
            id: captionMetrics

            font.pixelSize: TextStyles.caption
        }
    }
}
