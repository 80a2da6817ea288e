// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick3D
import Quorvane.UI

// A 3D scene over the game's own backgrounds: a see-through view of `scene`
// through `camera`. When camera control is on, dragging orbits the camera
// about `orbitCenter`, and dragging with the right or middle button, or with
// Shift held, pans it (the orbit's centre moving along, never farther than
// panReach from orbitCenter); the wheel and pinch
// zoom only when allowsScrollZoom is also on (the pinch only while it has
// never been off). With handlesTaps a click reports the nearest named node
// along the ray (a hit without a name reports its closest named ancestor);
// with reportsCameraOrientation every move of the camera is reported, at
// most once per turn of the event loop and always with the newest transform.
//
// A scene from outside is bound to the view's scene manager, which dies with
// the view; nodes destroyed after the view write into its freed memory. So
// the nodes declared inside this item are held by an object made before the
// view, and so destroyed before it; a scene declared elsewhere must be
// declared before the view.
Item {
    id: root

    // The nodes declared inside the item.
    default property alias nodes: nodeHolder.data
    required property Node scene
    required property Camera camera
    property vector3d orbitCenter
    property real panReach: Infinity
    property bool allowsCameraControl: false
    property bool allowsScrollZoom: false
    property int antialiasingMode: SceneEnvironment.NoAA
    property int antialiasingQuality: SceneEnvironment.High
    property bool handlesTaps: false
    property bool reportsCameraOrientation: false
    // Above 0, the view is shown clipped to a rounded rectangle of this
    // corner radius.
    property real cornerRadius: 0
    readonly property bool masksCorners: cornerRadius > 0 && GraphicsInfo.api !== GraphicsInfo.Software

    // The view itself, as a texture for effects over it.
    readonly property View3D view: view

    signal tapNode(Node node)
    signal cameraOrientationChanged(matrix4x4 transform)

    // The render thread reads the nodes itself; the camera's transform is a
    // property of the interface thread, so only the reports need coalescing.
    function deliverCameraOrientation() {
        if (root.reportsCameraOrientation)
            root.cameraOrientationChanged(root.camera.sceneTransform)
    }

    Item {
        id: nodeHolder
    }

    // With rounded corners the view is shown through `cornerMask` alone,
    // which draws the view's own texture: the view stays in the scene, so it
    // is drawn whenever its scene changes, but clipped away to nothing. A
    // layer over the view would cut the corners too, but a layer learns of
    // the view's change only while a frame is synchronised, and then asks
    // for one more frame of the whole window after every change.
    Item {
        width: root.masksCorners ? 0 : root.width
        height: root.masksCorners ? 0 : root.height
        clip: root.masksCorners

        View3D {
            id: view
            objectName: "sceneView3D"
            width: root.width
            height: root.height
            importScene: root.scene
            camera: root.camera
            environment: SceneEnvironment {
                backgroundMode: SceneEnvironment.Transparent
                clearColor: "transparent"
                antialiasingMode: root.antialiasingMode
                antialiasingQuality: root.antialiasingQuality
            }
        }
    }

    RoundedCornerMask {
        id: cornerMask
        objectName: "cornerMask"
        visible: root.masksCorners
        anchors.fill: parent
        source: root.masksCorners ? view : null
        radius: root.cornerRadius
        // OpenGL keeps the view's texture bottom row first; the mask is the
        // same either way up.
        transform: Scale {
            origin.y: cornerMask.height / 2
            yScale: cornerMask.GraphicsInfo.api === GraphicsInfo.OpenGL ? -1 : 1
        }
    }

    Connections {
        target: root.camera
        enabled: root.reportsCameraOrientation
        function onSceneTransformChanged() { Qt.callLater(root.deliverCameraOrientation) }
    }

    SceneCameraControl {
        id: cameraControl
        camera: root.camera
        center: root.orbitCenter
        zoomEnabled: root.allowsScrollZoom
        panReach: root.panReach
    }

    DragHandler {
        id: orbitDrag
        enabled: root.allowsCameraControl
        target: null
        acceptedButtons: Qt.LeftButton
        acceptedModifiers: Qt.NoModifier
        property vector2d last
        onActiveChanged: last = Qt.vector2d(0, 0)
        onTranslationChanged: {
            cameraControl.orbit(translation.x - last.x, translation.y - last.y)
            last = Qt.vector2d(translation.x, translation.y)
        }
    }

    // Measured from the press, so that the picture catches up with the
    // pointer once the drag starts and then stays under it.
    component PanDrag: DragHandler {
        enabled: root.allowsCameraControl
        target: null
        property point last
        onActiveChanged: last = centroid.pressPosition
        onCentroidChanged: {
            if (!active)
                return
            cameraControl.pan(centroid.position.x - last.x, centroid.position.y - last.y, root.height)
            last = centroid.position
        }
    }

    PanDrag {
        objectName: "panDrag"
        acceptedButtons: Qt.RightButton | Qt.MiddleButton
    }

    // For a mouse or touchpad with one button.
    PanDrag {
        objectName: "shiftPanDrag"
        acceptedButtons: Qt.LeftButton
        acceptedModifiers: Qt.ShiftModifier
    }

    WheelHandler {
        objectName: "wheelZoom"
        enabled: root.allowsCameraControl && root.allowsScrollZoom
        target: null
        onWheel: (event) => cameraControl.zoom(event.angleDelta.y)
    }

    // A view that has had zoom off keeps its pinch off for good: allowing
    // zoom later brings back the wheel only.
    QtObject {
        id: pinchLock

        property bool locked: false
        readonly property bool zoomAllowed: root.allowsScrollZoom
        onZoomAllowedChanged: if (!zoomAllowed) locked = true
        Component.onCompleted: locked = !zoomAllowed
    }

    PinchHandler {
        objectName: "pinchZoom"
        enabled: root.allowsCameraControl && root.allowsScrollZoom && !pinchLock.locked
        target: null
        property real lastScale: 1
        onActiveChanged: lastScale = 1
        onActiveScaleChanged: {
            cameraControl.zoom(120 * Math.log(activeScale / lastScale) / Math.log(1 / 0.9))
            lastScale = activeScale
        }
    }

    TapHandler {
        enabled: root.handlesTaps
        onTapped: (eventPoint) => {
            const hits = view.pickAll(eventPoint.position.x, eventPoint.position.y)
            for (let i = 0; i < hits.length; ++i) {
                for (let node = hits[i].objectHit; node; node = node.parent) {
                    if (node.objectName && node.objectName.length > 0) {
                        root.tapNode(node)
                        return
                    }
                }
            }
        }
    }
}
