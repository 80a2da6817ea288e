// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.impl
import Quorvane.UI

// The access point itself: a round glass button with the scores' star. It
// only reports the press.
GlassButtonStyle {
    id: root

    // The localizer's texts by key string.
    required property var texts

    function textOf(key) {
        const value = root.texts[key]
        return value === undefined ? key : value
    }

    objectName: "accessPoint"
    width: 40
    height: 40
    leftPadding: 0
    rightPadding: 0
    topPadding: 0
    bottomPadding: 0
    Accessible.name: root.textOf("scores_access_point")
    Accessible.description: root.textOf("scores_access_point_hint")

    contentItem: Item {
        IconImage {
            anchors.centerIn: parent
            source: SymbolIcons.url("star.fill")
            sourceSize: Qt.size(18, 18)
            color: ThemeColor.hint
        }
    }
}
