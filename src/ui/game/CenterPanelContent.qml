// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The centre of the game screen: the workspace canvas with its outline, and
// the current hint floating over its top edge. The canvas's frame in window
// coordinates goes to the session whenever it moves or changes size.
Item {
    id: root

    required property GameScreenAdapter screen
    // The canvas's accessibility hint, in the player's language.
    property string canvasHint: ""
    // A palette drag under way: its blockDefinitionData and the pointer in
    // window coordinates; undefined otherwise.
    property var paletteDragDefinition: undefined
    property var paletteDragWindowPoint: undefined
    // Where the owner's panel stands, so that a slide moves the reported frame.
    property point hostPosition: Qt.point(0, 0)
    // Where a dragged block is drawn, above the panels (see WorkspaceCanvas).
    property Item floatingHost: null

    // A placed block dragged over the palette (left of the canvas) is deleted there.
    readonly property bool isPaletteHighlighted: canvas.paletteHighlighted
    readonly property alias canvas: canvas

    readonly property rect globalFrame: {
        hostPosition // moves with the panel
        const origin = canvas.mapToItem(null, 0, 0)
        return Qt.rect(origin.x, origin.y, canvas.width, canvas.height)
    }
    onGlobalFrameChanged: screen.session.fitToContentIfPending(globalFrame)
    // The fit asked for on opening went by the blocks' footprints while
    // their trees were still being made: taken again once every tree has
    // measured itself, before the blocks show.
    Connections {
        target: canvas
        function onBlocksMadeChanged() {
            if (canvas.blocksMade && root.screen.session.workspace.blockCount > 0)
                Qt.callLater(root.fitAgain)
        }
    }
    function fitAgain() {
        root.screen.session.scheduleOnMain()
    }

    WorkspaceCanvas {
        id: canvas

        anchors.fill: parent
        makesBlocksOverFrames: true
        workspace: root.screen.session.workspace
        blocks: root.screen.session.blocks
        paletteDragDefinition: root.paletteDragDefinition
        paletteDragLocationInCanvas: root.paletteDragWindowPoint === undefined
            ? undefined : canvas.mapFromItem(null, root.paletteDragWindowPoint.x, root.paletteDragWindowPoint.y)
        isOverPalette: point => point.x < 0
        hintSocketTarget: root.screen.hintSocketTarget
        hintHighlightBlockID: root.screen.hintHighlightBlockID
        lastAddedBlockID: root.screen.lastAddedBlockID
        floatingHost: root.floatingHost
        accessibleHint: root.canvasHint
        onPaletteDropTargetChanged: root.screen.setPaletteDropTarget(paletteDropTarget)
    }

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: "transparent"
        border.width: 1
        border.color: Qt.alpha(ThemeColor.highlight, 0.55)
    }

    HintBanner {
        id: banner

        objectName: "hintBanner"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.screen.isHintActive ? 12 + (100 - height) / 2 : -height
        z: 500
        opacity: root.screen.isHintActive ? 1 : 0
        visible: opacity > 0
        message: root.screen.hintMessage
        isAllCorrect: root.screen.isHintAllCorrect

        Behavior on y { enabled: !root.screen.reduceMotion; NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
        Behavior on opacity { enabled: !root.screen.reduceMotion; NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
    }
    Connections {
        target: root.screen
        function onHintAnnounced() { AccessibleAlert.raise(banner) }
    }
}
