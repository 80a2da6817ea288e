// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The editing surface of the game screen: the workspace's root blocks (each
// drawing its children in its sockets), zoomed and shifted by the viewport,
// with the feedback of a drag, the ripple of a block just added from the
// palette, the placeholder of an empty workspace and the value picker. It
// owns no workspace data and attaches no gesture of its own: blocks carry
// their drags, palette drags arrive through the inputs, and only the zoom
// controls of the game screen change the viewport.
//
// This item is the canvas coordinate space in which the blocks record their
// frames and report their drags.
Item {
    id: root

    required property WorkspaceAdapter workspace
    required property BlockListModel blocks
    // A palette drag: the pointer in canvas coordinates and the dragged
    // blockDefinitionData, each undefined when no palette drag is under way.
    property var paletteDragLocationInCanvas: undefined
    property var paletteDragDefinition: undefined
    // A function of a canvas point: whether it lies over the palette, which
    // then deletes a dropped block as the trash does.
    property var isOverPalette: null
    property var hintSocketTarget: null
    property string hintHighlightBlockID: ""
    property string lastAddedBlockID: ""
    // What assistive technology tells of handling the canvas, in the
    // player's language.
    property string accessibleHint: ""
    // Opening: the block trees are made over the first frames (see
    // BlockTreeStaging), the blocks hidden until all are made and then
    // shown together. Off, every view is made as its row comes.
    property bool makesBlocksOverFrames: false
    // Every block of the list has its view (or, nested, its place in one).
    readonly property bool blocksMade: staging.done
    // An item over everything the canvas may be framed in (the panels beside
    // it, a panel that clips it), where a dragged block and the floating copy
    // are drawn, so that nothing cuts them off on their way to the palette.
    // Unset, they are drawn in the canvas's own layer.
    property Item floatingHost: null

    // For the owner: the socket a palette drop would fill now
    // ({parentBlockID, socketID} or null), and whether a dragged block is
    // over the palette, which then shows its delete face.
    readonly property var paletteDropTarget: targeting.paletteDropTarget
    readonly property bool paletteHighlighted: targeting.paletteHighlighted
    readonly property bool isTrashHighlighted: targeting.isTrashHighlighted

    // The open value picker: {blockId, editorKind}, or null.
    property var valuePickerContext: null
    // From the picker's request until the window's next input after it
    // closes (or the next turn): the click that closes it is delivered
    // whole meanwhile, its release still looking for handlers under the
    // pointer once the sheet has gone.
    property bool valuePickerOpen: false
    // Feedback triggers; they only ever grow.
    property int snapHapticTrigger: 0
    property int disconnectHapticTrigger: 0
    property int placementSoundTrigger: 0

    function isPointOverTrash(point) {
        return targeting.isPointOverTrash(point)
    }
    function deleteDroppedBlock(blockId) {
        workspace.removeBlockTree(blockId)
    }
    function requestValuePicker(blockId) {
        const kind = workspace.valueEditorKind(blockId)
        if (kind === "")
            return
        // A closed sheet not yet let go of goes first: a new one opens.
        valuePickerContext = null
        valuePickerContext = { blockId: blockId, editorKind: kind }
        valuePickerOpen = true
    }
    // The sheet has closed itself; its items are destroyed on the next
    // turn, so that the click that closed it, an edit's, does not wait for
    // them. (A method, not a closure: a call still pending as the canvas
    // goes is dropped.)
    function releaseValuePicker(context) {
        if (valuePickerContext === context)
            valuePickerContext = null
    }
    function keepInView(blockId) {
        targeting.keepInView(blockId)
    }
    function reportCanvasSize() {
        targeting.reportCanvasSize(Qt.size(width, height))
    }

    objectName: "workspace_canvas"
    Accessible.role: Accessible.Pane
    Accessible.name: "Workspace Canvas"
    Accessible.description: root.accessibleHint

    onWidthChanged: reportCanvasSize()
    onHeightChanged: reportCanvasSize()
    Component.onCompleted: reportCanvasSize()
    // A drop into a socket names the new block while it is still a root
    // block and plugs it in afterwards, in the same turn: whether it landed
    // as a root block is judged once that edit is over.
    // (A method, not a closure: a call still pending as the canvas goes is dropped.)
    onLastAddedBlockIDChanged: {
        if (lastAddedBlockID !== "")
            Qt.callLater(countPlacementIfRoot, lastAddedBlockID)
    }
    function countPlacementIfRoot(blockId) {
        if (workspace.isRootBlock(blockId))
            placementSoundTrigger += 1
    }

    WorkspaceCanvasAdapter {
        id: targeting

        workspace: root.workspace
        canvasWidth: root.width
        isOverPalette: root.isOverPalette
        paletteDragLocation: root.paletteDragLocationInCanvas
        paletteDragDefinitionId: root.paletteDragDefinition?.id ?? ""
    }

    Connections {
        target: root.workspace
        function onUserConnectCounterChanged() { root.snapHapticTrigger += 1 }
        function onUserDisconnectCounterChanged() { root.disconnectHapticTrigger += 1 }
    }

    // Layer coordinates are workspace coordinates: a layer point p shows at
    // p × scale + offset.
    Scale {
        id: zoom

        xScale: root.workspace.viewportScale
        yScale: root.workspace.viewportScale
    }
    Translate {
        id: shift

        x: root.workspace.viewportOffset.x
        y: root.workspace.viewportOffset.y
    }
    BlockTreeStaging {
        id: staging

        window: root.Window.window
        enabled: root.makesBlocksOverFrames
    }

    Item {
        id: layer

        objectName: "workspaceLayer"
        width: root.width
        height: root.height
        transform: [zoom, shift]
        // Shown whole, in one frame, once every tree is made.
        opacity: staging.done ? 1 : 0

        Repeater {
            model: staging.rowsMayCome ? root.blocks : null

            delegate: Item {
                id: entry

                required property string blockId
                required property bool isRootBlock
                required property point position
                // Read so that the ripple follows a new measurement.
                required property rect frame
                // Set once this row's turn has come while the canvas opens.
                property bool viewAllowed: false

                Component.onCompleted: staging.admit(entry)
                Component.onDestruction: staging.forget(entry)

                readonly property var placementFrame: {
                    if (blockId !== root.lastAddedBlockID)
                        return null
                    entry.frame
                    root.workspace.viewportScale
                    root.workspace.viewportOffset
                    return targeting.placementFrame(blockId)
                }

                z: view.item?.isDragging ? 1000 : 0
                // A nested block's row shows nothing but its placement
                // effect: hidden otherwise, the pointer's search for what
                // lies under it passes the row by.
                visible: isRootBlock || placementLoader.active

                // A block just dropped from the palette is brought wholly
                // into view once it has measured where it landed; so is the
                // tree it was dropped into, which grows about its middle and
                // may grow past an edge.
                onFrameChanged: {
                    if (blockId === root.lastAddedBlockID
                            || (isRootBlock && root.lastAddedBlockID !== ""
                                && targeting.rootBlockOf(root.lastAddedBlockID) === blockId))
                        Qt.callLater(root.keepInView, blockId)
                }

                Loader {
                    id: view

                    active: entry.isRootBlock && entry.viewAllowed
                    // Under the modal picker no block takes the pointer.
                    // Clipped here, a tree is mostly left out when a press
                    // or release looks for what lies under the pointer,
                    // otherwise a walk through every item of every tree.
                    // The tree is drawn through its picture below, which
                    // renders it unclipped. (Read after `active`, so that
                    // only the loaders of root blocks follow the picker.)
                    clip: active && root.valuePickerOpen
                    sourceComponent: BlockView {
                        // Lifted into the floating layer while it follows the pointer.
                        parent: isDragging && targeting.isDragging ? floatingLayer : view
                        objectName: "block " + entry.blockId
                        blockId: entry.blockId
                        workspacePosition: entry.position
                        workspace: root.workspace
                        canvas: root
                        acceptingSocketTargets: targeting.acceptingSocketTargets
                        rejectingSocketTargets: targeting.rejectingSocketTargets
                        activeSocketTarget: targeting.activeSocketTarget
                        ghostPreviewLabel: targeting.ghostPreviewLabel
                        draggedBlockID: targeting.draggedChildBlockID
                        hintSocketTarget: root.hintSocketTarget
                        hintHighlightBlockID: root.hintHighlightBlockID
                        lastAddedBlockID: root.lastAddedBlockID
                        isOverTrash: root.isPointOverTrash
                        onDragStateChanged: (state, location) => targeting.updateDragInCanvas(state, location)
                        onDroppedOnTrash: (blockId) => root.deleteDroppedBlock(blockId)
                        onRequestValuePicker: (blockId) => root.requestValuePicker(blockId)
                    }
                }

                // Each root block's tree is drawn through a picture of its
                // own, at the size it shows on screen: an edit redraws only
                // the tree it changed, and a frame where the blocks stand
                // still draws one picture per tree instead of every block's
                // few pieces again. The block itself stays where it is for
                // input; a dragged block leaves for the floating layer.
                ShaderEffectSource {
                    // The tree's room for its shadow and hint glow around it.
                    readonly property real margin: 16
                    // Pixels per layer point on screen.
                    readonly property real pixelScale: root.workspace.viewportScale * Screen.devicePixelRatio
                    readonly property Item block: view.item !== null && view.item.parent === view ? view.item : null

                    visible: block !== null
                    sourceItem: block
                    hideSource: true
                    x: block ? block.x - margin : 0
                    y: block ? block.y - margin : 0
                    // Whole pixels on screen, so that each texel is one pixel.
                    width: block ? Math.ceil((block.width + 2 * margin) * pixelScale) / pixelScale : 0
                    height: block ? Math.ceil((block.height + 2 * margin) * pixelScale) / pixelScale : 0
                    sourceRect: Qt.rect(-margin, -margin, width, height)
                    textureSize: Qt.size(Math.round(width * pixelScale), Math.round(height * pixelScale))
                    smooth: false
                }

                Loader {
                    id: placementLoader

                    // The frame is null or undefined between placements, and the
                    // effect's bindings may run once more as it goes: read it guarded.
                    readonly property rect frame: entry.placementFrame ?? Qt.rect(0, 0, 0, 0)
                    active: entry.placementFrame != null
                    z: 1
                    sourceComponent: PlacementEffectView {
                        shape: root.workspace.blockDefinition(entry.blockId)?.shape ?? "rounded"
                        blockSize: Qt.size(placementLoader.frame.width, placementLoader.frame.height)
                        reducedMotion: false
                        width: placementLoader.frame.width + 96
                        height: placementLoader.frame.height + 96
                        x: placementLoader.frame.x + placementLoader.frame.width / 2 - width / 2
                        y: placementLoader.frame.y + placementLoader.frame.height / 2 - height / 2
                        enabled: false
                    }
                }
            }
        }
    }

    // Over the canvas itself, not the zoomed and shifted layer: whatever the
    // viewport was left at when the last block went, the placeholder shows
    // whole in the middle of what the player sees, its lines wrapped on a
    // narrow canvas.
    Column {
        objectName: "emptyWorkspacePlaceholder"
        anchors.centerIn: parent
        width: Math.max(0, root.width - 32)
        visible: root.workspace.blockCount === 0
        spacing: 8

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "square.grid.2x2"
            size: 60
        }
        Text {
            width: parent.width
            text: "Empty Workspace"
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: TextStyles.title2
            color: ThemeColor.textOnMaterial
        }
        Text {
            width: parent.width
            text: "Add blocks from the palette to get started"
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: TextStyles.subheadline
            color: ThemeColor.textOnMaterial
        }
    }

    // The layer's twin for what is being dragged: the same transform, laid
    // over the canvas from the floating host when there is one.
    Item {
        id: floatingLayer

        // Where the canvas lies in the host, taken again as each drag starts:
        // the panels stand still while a block is dragged.
        readonly property point origin: {
            targeting.isDragging
            return parent === root ? Qt.point(0, 0) : root.mapToItem(parent, 0, 0)
        }

        objectName: "floatingLayer"
        // A conditional, not "??": compiled, "??" left the layer without a parent.
        parent: root.floatingHost ? root.floatingHost : root
        x: origin.x
        y: origin.y
        z: 10000
        width: root.width
        height: root.height
        transform: [zoom, shift]

        Loader {
            active: targeting.dragOverlayInfo !== null
            sourceComponent: DraggedBlockOverlay {
                overlayInfo: targeting.dragOverlayInfo
                workspace: root.workspace
            }
        }
    }

    Loader {
        active: root.valuePickerContext !== null
        sourceComponent: BlockValuePickerSheet {
            parent: root
            blockId: root.valuePickerContext.blockId
            editorKind: root.valuePickerContext.editorKind
            workspace: root.workspace
            onDismiss: {
                pickerClosed.arm()
                Qt.callLater(root.releaseValuePicker, root.valuePickerContext)
            }
        }
    }

    NextInputWatch {
        id: pickerClosed

        window: root.Window.window
        onReached: root.valuePickerOpen = false
    }

    GameHaptic {
        event: HapticEvent.SnapConnect
        trigger: root.snapHapticTrigger
    }
    GameSound {
        name: "sound/snap"
        trigger: root.snapHapticTrigger
    }
    GameHaptic {
        event: HapticEvent.SnapDisconnect
        trigger: root.disconnectHapticTrigger
    }
    GameSound {
        name: "sound/pop"
        trigger: root.disconnectHapticTrigger
    }
    GameSound {
        name: "sound/low_hit"
        trigger: root.placementSoundTrigger
    }
}
