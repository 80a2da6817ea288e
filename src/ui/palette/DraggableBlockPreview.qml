// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import Quorvane.UI
import "../style/GlassPainting.js" as Glass

// One block of a palette: the static face of its definition drawn at three
// quarters of its size, dragged out towards the workspace. It reports pointer
// positions in window coordinates and never adds a block itself; its owner
// attaches the definition to what it reports.
//
// Per drag, in order: dragChanged(p) for every move once the pointer has
// travelled 10 points; on release, dragEnded(p) only for a drop (beyond 50
// points from where the drag started); then always dragChanged(undefined).
Item {
    id: root

    // A blockDefinitionData.
    required property var definition
    // The current hint points at this block: it pulses with a glowing outline.
    property bool isHinted: false
    readonly property bool isDragging: gesture.isDragging
    readonly property point dragStartLocation: gesture.dragStartLocation

    signal dragEnded(point globalPoint)
    // globalPoint is undefined once a drag is over.
    signal dragChanged(var globalPoint)

    // The widest the block may be drawn: what its owner has room for.
    property real maximumWidth: Infinity
    // Room its owner leaves around the block on every side: the hint's
    // outline pulses there, clear of the face and within the owner's bounds.
    readonly property real outlineRoom: 10
    // The face is drawn at three quarters of its size, less for a block too
    // wide for its place. The preview is as large as the drawing, so that its
    // pointer area and accessible box are where the block is seen.
    readonly property real drawScale: Math.min(0.75, maximumWidth / Math.max(1, face.implicitWidth))
    implicitWidth: face.implicitWidth * drawScale
    implicitHeight: face.implicitHeight * drawScale
    z: isDragging ? 1000 : 1
    // Shown once its sockets and shadow have painted, so that no frame
    // shows its face without them.
    property bool appeared: false
    readonly property bool canvasesReady: Glass.canvasesDrawn(root)
    onCanvasesReadyChanged: if (canvasesReady) appeared = true
    Component.onCompleted: if (canvasesReady) appeared = true

    // While dragged the preview stays in place as a faded ghost; its owner
    // draws the moving copy.
    opacity: !appeared ? 0 : isDragging ? 0.5 : 1
    scale: isDragging ? 1.1 : 1

    objectName: "palette_block_" + definition.name
    Accessible.role: Accessible.Button
    Accessible.name: definition.name + " block"
    Accessible.description: isHinted ? "Hint: drag this block to the workspace" : "Drag to add to workspace"

    Item {
        id: drawing

        // Exactly in the middle, not rounded to whole points as anchors
        // would: scaled about its centre, the face then covers the preview.
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        width: face.implicitWidth
        height: face.implicitHeight
        scale: root.drawScale

        GlassCanvas {
            id: shadow

            margin: 12
            paintSurface: function (ctx, rect) {
                Glass.setShadow(ctx, Qt.rgba(0, 0, 0, 0.33), root.isDragging ? 8 : 2, 0)
                Glass.fillRoundedRect(ctx, rect, BlockDimensions.cornerRadius, Qt.rgba(0, 0, 0, 1))
                // Only the shadow around the face: a notched face must not
                // show the shape that cast it.
                Glass.clearShadow(ctx)
                ctx.globalCompositeOperation = "destination-out"
                Glass.fillRoundedRect(ctx, rect, BlockDimensions.cornerRadius, Qt.rgba(0, 0, 0, 1))
            }

            Connections {
                target: root
                function onIsDraggingChanged() { shadow.requestPaint() }
            }
        }

        BlockDefinitionContent {
            id: face

            objectName: "blockFace"

            anchors.fill: parent
            definition: root.definition
        }
    }

    Item {
        id: hintOutline

        // 0 and 1 are the two phases of the pulse.
        property real phase: 0
        readonly property real lineWidth: 2.5
        readonly property real largestScale: 1.04

        objectName: "hintOutline"
        visible: root.isHinted
        // At the top of its pulse the stroke's outer edge meets the edge of
        // the room around the block.
        anchors.centerIn: parent
        width: (root.width + 2 * root.outlineRoom - lineWidth) / largestScale
        height: (root.height + 2 * root.outlineRoom - lineWidth) / largestScale
        scale: 0.98 + (largestScale - 0.98) * phase
        onPhaseChanged: ring.requestPaint()

        GlassCanvas {
            id: ring

            margin: 16
            paintSurface: function (ctx, rect) {
                Glass.setShadow(ctx, Glass.withOpacity(ThemeColor.hint, 0.2 + 0.5 * hintOutline.phase), 4 + 6 * hintOutline.phase, 0)
                Glass.roundedRectPath(ctx, rect, 10)
                ctx.lineWidth = hintOutline.lineWidth
                ctx.strokeStyle = ThemeColor.hint
                ctx.stroke()
            }
        }

        SequentialAnimation on phase {
            running: hintOutline.visible && !AnimationTokens.reduceMotion
            loops: Animation.Infinite

            NumberAnimation {
                to: 1
                duration: 800
                easing.type: Easing.InOutQuad
            }
            NumberAnimation {
                to: 0
                duration: 800
                easing.type: Easing.InOutQuad
            }
        }
    }

    PaletteDragGesture {
        id: gesture

        onMoved: point => root.dragChanged(point)
        onDropped: point => root.dragEnded(point)
        onFinished: root.dragChanged(undefined)
    }

    MouseArea {
        anchors.fill: parent
        // A drag that starts on a block moves the block, not the list.
        preventStealing: true
        onPressed: mouse => gesture.press(mapToItem(null, mouse.x, mouse.y))
        onPositionChanged: mouse => gesture.move(mapToItem(null, mouse.x, mouse.y))
        onReleased: mouse => gesture.release(mapToItem(null, mouse.x, mouse.y))
        onCanceled: gesture.cancel()
    }
}
