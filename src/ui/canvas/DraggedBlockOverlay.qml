// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI
import "../style/GlassPainting.js" as Glass

// The floating copy of a block pulled out of a socket, centred where the drag
// has taken it, above every block. It grows from 0.92 past 1.05 and settles
// at 1 when it appears, casts a soft shadow, takes no pointer input and
// disappears when its block does.
Item {
    id: root

    // {blockID, centerX, centerY}, in the coordinates of the item it is drawn in.
    required property var overlayInfo
    required property WorkspaceAdapter workspace
    property real appearScale: AnimationTokens.reduceMotion ? 1 : 0.92

    readonly property PlacedBlockAdapter placed: workspace.placedBlock(overlayInfo.blockID)
    readonly property bool hasBlock: placed?.definition !== undefined

    x: overlayInfo.centerX - width / 2
    y: overlayInfo.centerY - height / 2
    width: copy.width
    height: copy.height
    scale: appearScale
    visible: hasBlock
    enabled: false

    GlassCanvas {
        margin: 24
        paintSurface: function (ctx, rect) {
            Glass.paintShadowOnly(ctx, rect, BlockDimensions.cornerRadius, ThemeColor.shadowInner, 12, 4)
        }
    }

    BlockViewForOverlay {
        id: copy

        objectName: "draggedBlockCopy"
        blockId: root.overlayInfo.blockID
        workspace: root.workspace
    }

    SequentialAnimation on appearScale {
        running: !AnimationTokens.reduceMotion
        SpringNumberAnimation {
            to: 1.05
            spring: AnimationTokens.fastSpring
        }
        SpringNumberAnimation {
            to: 1
            spring: AnimationTokens.fastSpring
        }
    }
}
