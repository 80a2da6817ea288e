// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// A piece of a rounded panel's corner, laid over the panel's content, that
// shows what lies behind the panel outside its rounded outline: the corner
// is cut without drawing the content into a picture of its own. `source`
// must be a texture provider (an item with a layer) behind the panel.
ShaderEffect {
    required property Item source
    required property Item panel
    property real radius: 0
    // Where this piece lies in the source, as the source's texture sees it;
    // worked out again as the panel moves.
    property rect sourceRect: Qt.rect(0, 0, 0, 0)

    readonly property size panelSize: Qt.size(panel.width, panel.height)
    readonly property rect pieceRect: Qt.rect(x, y, width, height)

    function place() {
        if (source.width <= 0 || source.height <= 0)
            return
        const at = mapToItem(source, 0, 0)
        sourceRect = Qt.rect(at.x / source.width, at.y / source.height, width / source.width, height / source.height)
    }

    fragmentShader: "qrc:/Quorvane/UI/effects/PanelCornerCover.frag.qsb"
}
