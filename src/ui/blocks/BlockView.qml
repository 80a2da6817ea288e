// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI
import "../style/GlassPainting.js" as Glass

// One block placed on the workspace, with the blocks plugged into its sockets
// drawn inside them as nested BlockViews. It reads everything through
// `workspace` and edits nothing: a tap on a value asks the owner, through the
// requestValuePicker signal, to open the value picker. It measures its frame
// and the frames of its empty sockets in `canvas` coordinates for the
// canvas's hit test. A press held briefly and then dragged moves the block:
// the drag is reported through dragStateChanged and the release resolved by
// BlockDragHandlingAdapter.
Item {
    id: root

    required property string blockId
    required property WorkspaceAdapter workspace
    // The item whose coordinates are the canvas space.
    required property Item canvas
    // Fades the face, not the coloured body.
    property bool isHighlighted: false
    // The view whose socket holds this one; null for a root block's view.
    // A nested view takes the inputs below from it unless they are set.
    property Item parentView: null
    // Socket targets are {blockID, socketID} pairs of id texts.
    property var acceptingSocketTargets: parentView ? parentView.acceptingSocketTargets : []
    property var rejectingSocketTargets: parentView ? parentView.rejectingSocketTargets : []
    property var activeSocketTarget: parentView ? parentView.activeSocketTarget : null
    // The dragged block's label, shown in the active empty socket only.
    property var ghostPreviewLabel: parentView ? parentView.ghostPreviewLabel : undefined
    property string draggedBlockID: parentView ? parentView.draggedBlockID : ""
    property var hintSocketTarget: parentView ? parentView.hintSocketTarget : null
    property string hintHighlightBlockID: parentView ? parentView.hintHighlightBlockID : ""
    property string lastAddedBlockID: parentView ? parentView.lastAddedBlockID : ""
    // The canvas's trash test, a function of a canvas point; unset, no drop
    // deletes. Whoever sets it removes the block on droppedOnTrash.
    property var isOverTrash: parentView ? parentView.isOverTrash : null
    readonly property bool isDragging: dragHandling.isDragging
    // What this view reads of its block; each property wakes this view only
    // when the block's own state changes.
    readonly property PlacedBlockAdapter placed: workspace.placedBlock(blockId)
    // Where a root block sits, in workspace coordinates; it follows drags.
    property point workspacePosition: placed?.position ?? Qt.point(0, 0)
    // The swatch or value label a tap opens the picker from, once drawn.
    property Item valueTapArea: null

    // Frames of the empty sockets as last measured; entries are replaced,
    // never removed, so a filled socket keeps its last empty frame.
    property var socketPositions: ({})
    // How many empty slots of this face glow now, and whether a block in one
    // of its sockets shows the hint border: both reach towards the corners.
    property int glowingSlots: 0
    readonly property bool holdsHintedBlock: hintHighlightBlockID !== ""
        && Object.values(placed?.childBlocks ?? {}).includes(hintHighlightBlockID)

    // Emitted after each measurement: nested blocks move with their parent.
    signal measured
    // A tap on a Number's value or a Color's swatch, here or in a nested
    // block: the owner opens the value picker for that block.
    signal requestValuePicker(string blockId)
    // Each drag report of this block or a nested one; see BlockDragHandlingAdapter.
    signal dragStateChanged(var state, var location)
    signal droppedOnTrash(string blockId)

    readonly property var definition: placed?.definition
    readonly property bool isRootBlock: placed?.isRootBlock ?? false

    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight
    width: implicitWidth
    height: implicitHeight
    opacity: isDragging ? 0.3 : 1
    z: isDragging ? 1000 : 0

    Accessible.role: Accessible.Graphic
    Accessible.name: (definition?.name ?? "") + " block"
    // What the face shows: a Number block's own value, else the definition's label.
    Accessible.description: "Quorvane: " + (placed?.displayLabel ?? definition?.label ?? "")

    function tapsValueAt(x, y) {
        if (!valueTapArea || !(definition?.takesValue ?? false))
            return false
        const point = dragArea.mapToItem(valueTapArea, x, y)
        return valueTapArea.contains(point)
    }
    function targetOf(socketId) {
        return { blockID: blockId, socketID: socketId }
    }
    function sameTarget(target, socketId) {
        return !!target && target.blockID === blockId && target.socketID === socketId
    }
    function highlightState(socketId) {
        if (acceptingSocketTargets.some(target => sameTarget(target, socketId)))
            return "accepting"
        if (rejectingSocketTargets.some(target => sameTarget(target, socketId)))
            return "rejecting"
        return sameTarget(hintSocketTarget, socketId) ? "hinting" : "none"
    }

    // Deferred one turn, never inside a layout pass; the model stays silent
    // when nothing moved.
    function scheduleMeasure() {
        Qt.callLater(measure)
    }
    function measure() {
        if (!canvas || !definition)
            return
        const frame = root.mapToItem(canvas, 0, 0, width, height)
        workspace.recordFrames(blockId, frame, socketPositions)
        dragHandling.recordGeometry()
        measured()
    }
    function recordSocketFrame(socketId, item) {
        const positions = socketPositions
        positions[socketId] = item.mapToItem(canvas, 0, 0, item.width, item.height)
        socketPositions = positions
        scheduleMeasure()
    }

    // The nested views are made from components handed down the tree (a
    // file cannot name itself as a type), one for each depth: a component
    // makes no second view before its first is complete, and a view
    // completes only once its nested views are made.
    property var nestedViewComponents: []
    readonly property int depth: parentView ? parentView.depth + 1 : 0

    // A view for the block in a socket of this one, made at once with its
    // inputs taken from this view.
    function createNestedView(holder, childId) {
        if (!nestedViewComponents[depth])
            nestedViewComponents[depth] = Qt.createComponent("BlockView.qml")
        const component = nestedViewComponents[depth]
        const view = component.createObject(holder, {
            workspace: root.workspace,
            canvas: root.canvas,
            blockId: childId,
            parentView: root,
            nestedViewComponents: nestedViewComponents
        })
        if (!view) {
            console.warn(component.errorString())
            return null
        }
        view.requestValuePicker.connect(root.requestValuePicker)
        view.dragStateChanged.connect(root.dragStateChanged)
        view.droppedOnTrash.connect(root.droppedOnTrash)
        return view
    }
    // A nested view measures again after its parent. The handler is its
    // own, so it goes with the view, whichever of the two goes first: a
    // level's whole tree is torn down at once when the level is left.
    Connections {
        target: root.parentView
        function onMeasured() { root.scheduleMeasure() }
    }

    onXChanged: scheduleMeasure()
    onYChanged: scheduleMeasure()
    onWidthChanged: scheduleMeasure()
    onHeightChanged: scheduleMeasure()
    // Zoom and pan transform the layer the blocks lie in: every block moves
    // on screen while its own geometry stays, so measure again. A root view
    // listens; nested views measure after it.
    Component.onCompleted: {
        scheduleMeasure()
        showHint()
        if (!parentView)
            workspace.viewportChanged.connect(scheduleMeasure)
    }
    Component.onDestruction: {
        if (!parentView && workspace)
            workspace.viewportChanged.disconnect(scheduleMeasure)
    }

    BlockDragHandlingAdapter {
        id: dragHandling

        workspace: root.workspace
        blockId: root.blockId
        isOverTrash: root.isOverTrash
        onDragStateChanged: (state, location) => root.dragStateChanged(state, location)
        onDroppedOnTrash: (droppedId) => root.droppedOnTrash(droppedId)
    }

    // Below the face, so that a nested block takes its own presses and a
    // value's tap still reaches the value.
    MouseArea {
        id: dragArea

        // Long press: held this long without moving more than the tolerance;
        // the drag then starts once the pointer has moved that far.
        readonly property int holdMilliseconds: 180
        readonly property real tolerance: 10
        property point pressPoint
        property bool longPressed: false
        property bool dragMoved: false
        property bool pressGivenUp: false
        property size translation
        property point location

        z: -1
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        preventStealing: true

        function canvasPoint(mouse) {
            return dragArea.mapToItem(root.canvas, mouse.x, mouse.y)
        }

        onPressed: (mouse) => {
            pressPoint = canvasPoint(mouse)
            longPressed = false
            dragMoved = false
            pressGivenUp = false
            dragHandling.updateStartLocation()
            dragHandling.firstStageChanged(true)
            holdTimer.restart()
        }
        onPositionChanged: (mouse) => {
            const point = canvasPoint(mouse)
            const moved = Qt.size(point.x - pressPoint.x, point.y - pressPoint.y)
            const distance = Math.hypot(moved.width, moved.height)
            if (!longPressed) {
                if (distance > tolerance && !pressGivenUp) {
                    pressGivenUp = true
                    holdTimer.stop()
                    dragHandling.cancelled()
                }
                return
            }
            if (!dragMoved && distance < tolerance)
                return
            dragMoved = true
            translation = moved
            location = point
            dragHandling.updateStartLocation()
            dragHandling.dragChanged(true, moved, point)
        }
        // The value's tap is taken here too: a handler on the value would
        // keep the press from reaching this area.
        onReleased: (mouse) => {
            const held = longPressed
            holdTimer.stop()
            longPressed = false
            if (!held) {
                dragHandling.cancelled()
                if (!pressGivenUp && root.tapsValueAt(mouse.x, mouse.y))
                    root.requestValuePicker(root.blockId)
            } else if (dragMoved)
                dragHandling.endedWithDrag(translation, location)
            else
                dragHandling.endedWithoutDrag()
        }
        onCanceled: {
            holdTimer.stop()
            longPressed = false
            dragHandling.cancelled()
        }

        Timer {
            id: holdTimer

            interval: dragArea.holdMilliseconds
            onTriggered: {
                dragArea.longPressed = true
                dragHandling.updateStartLocation()
                dragHandling.secondStageChanged(true)
            }
        }
    }

    ConditionalPositionModifier {
        target: root
        position: root.workspacePosition
        apply: root.isRootBlock
    }

    // One shared picture for every block's shadow (BlockShadowImages).
    BorderImage {
        readonly property var shadow: BlockShadowImages.shadow(root.isDragging ? 8 : 2, root.width, root.height)

        x: -shadow.spread
        y: -shadow.spread
        width: root.width + 2 * shadow.spread
        height: root.height + 2 * shadow.spread
        source: shadow.source
        border.left: shadow.border
        border.top: shadow.border
        border.right: shadow.border
        border.bottom: shadow.border
    }

    BlockBody {
        anchors.fill: parent
        // One picture while faded (see BlockBody) or while an empty slot of
        // its face, or the hint border of a block in one of its sockets,
        // glows towards its corners.
        flattened: root.isDragging || root.blockId === root.draggedBlockID || root.glowingSlots > 0
                   || root.holdsHintedBlock
        shape: root.definition?.shape ?? "rounded"
        color: root.definition?.color ?? "transparent"
        contentOpacity: root.isHighlighted ? 0.4 : 1

        BlockFaceContent {
            id: face

            layout: root.definition?.layout ?? "labelOnlyLayout"
            label: root.definition?.label ?? ""
            firstSlot: root.definition?.firstSlot ?? { present: false }
            secondSlot: root.definition?.secondSlot ?? { present: false }
            slotDelegate: socketSlot
            swatchDelegate: BlockViewParts.colorSwatch
            labelOnlyDelegate: BlockViewParts.valueLabel
            partProperties: ({ view: root })
        }
    }

    // The border pulses with the glow it casts: both share the opacity.
    // Made only while shown: a canvas holds a picture of its size.
    readonly property bool isHinted: blockId === hintHighlightBlockID
    property Item hintBorder: null
    onIsHintedChanged: showHint()
    function showHint() {
        if (isHinted && !hintBorder) {
            hintBorder = hintBorderComponent.createObject(root)
        } else if (!isHinted && hintBorder) {
            hintBorder.visible = false
            hintBorder.destroy()
            hintBorder = null
        }
    }

    Component {
        id: hintBorderComponent

        GlassCanvas {
            objectName: "hintBorder"
            margin: 8
            opacity: 0.4
            paintSurface: function (ctx, rect) {
                Glass.setShadow(ctx, Glass.withOpacity(ThemeColor.hint, 0.5), 6, 0)
                Glass.strokeInnerBorder(ctx, rect, BlockDimensions.cornerRadius, 2.5, ThemeColor.hint)
            }

            SequentialAnimation on opacity {
                running: !AnimationTokens.reduceMotion
                loops: Animation.Infinite

                NumberAnimation {
                    to: 1
                    duration: 800
                    easing.type: Easing.InOutQuad
                }
                NumberAnimation {
                    to: 0.4
                    duration: 800
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }

    Component {
        id: socketSlot

        // What a socket shows: the nested view of the block plugged into it,
        // or the empty slot; swapped as blocks come and go.
        Item {
            id: slot

            property var slotData
            readonly property string socketId: slotData?.socketId ?? ""
            readonly property string childId: root.placed?.childBlocks[socketId] ?? ""
            property Item content: null
            // The block `content` shows; empty for the empty slot.
            property string shownChild: ""

            implicitWidth: content ? content.width : 0
            implicitHeight: content ? content.height : 0
            opacity: childId !== "" && childId === root.draggedBlockID ? 0.3 : 1

            onChildIdChanged: fill()
            Component.onCompleted: fill()
            function fill() {
                if (content && shownChild === childId)
                    return
                if (content) {
                    content.visible = false
                    content.destroy()
                }
                shownChild = childId
                content = childId !== "" ? root.createNestedView(slot, childId) : emptySlot.createObject(slot)
            }

            Component {
                id: emptySlot

                EmptySlot {
                    id: empty

                    objectName: "emptySlot"
                    readonly property bool isActive_: root.sameTarget(root.activeSocketTarget, slot.socketId)

                    notched: slot.slotData?.isBoolean ?? false
                    highlightState: root.highlightState(slot.socketId)
                    isActive: isActive_
                    ghostPreviewLabel: isActive_ ? root.ghostPreviewLabel : undefined
                    readonly property bool glowing: activeAmount > 0 || (hinting && hintPhase > 0)

                    onGlowingChanged: root.glowingSlots += glowing ? 1 : -1
                    Component.onDestruction: {
                        if (glowing)
                            root.glowingSlots -= 1
                    }

                    function remeasure() {
                        root.recordSocketFrame(slot.socketId, empty)
                    }
                    Component.onCompleted: Qt.callLater(remeasure)
                    onXChanged: Qt.callLater(remeasure)
                    onYChanged: Qt.callLater(remeasure)
                    Connections {
                        target: root
                        function onMeasured() {
                            const frame = empty.mapToItem(root.canvas, 0, 0, empty.width, empty.height)
                            const known = root.socketPositions[slot.socketId]
                            if (!known || known.x !== frame.x || known.y !== frame.y)
                                empty.remeasure()
                        }
                    }
                }
            }
        }
    }
}
