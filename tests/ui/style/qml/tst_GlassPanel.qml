// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI

Item {
    width: 400
    height: 300

    GlassPanel {
        id: panel

        x: 30
        y: 20
        width: 240
        height: 200
        title: "Block Palette"

        PanelHeader {
            id: header

            title: "Block Library"
            subtitle: "Drag blocks into the Expression Graph"
            icon: "square.stack.3d.down.right"
        }
    }

    PanelHeader {
        id: bareHeader

        y: 250
        title: "Block Library"
        subtitle: ""
        icon: "square.stack.3d.down.right"
    }

    TestCase {
        name: "GlassPanel"
        when: windowShown

        function test_contentStartsAtThePanelsCornerWithoutPadding() {
            const corner = header.mapToItem(panel, 0, 0)
            compare(corner.x, 0)
            compare(corner.y, 0)
        }

        function test_headerKeepsItsCaptionLineWhenTheSubtitleIsEmpty() {
            verify(bareHeader.height > 0)
            compare(bareHeader.height, header.height)
        }
    }
}
