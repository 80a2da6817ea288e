// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick3D
import Quorvane.UI

// A picture as coloured cubes, with the axis gizmo in its bottom-left
// corner. The scene keeps the picture it was made with until the owner
// raises contentVersion (to 1 or more): then the view reports how long the
// change will take and the scene fades to the new `colors`, bouncing
// `bounceCoordinates` in order.
Item {
    id: root

    required property pictureGrid colors
    property real paddingScale: 1.1
    property bool fitCameraToOccupiedVoxels: false
    property bool showAxisGizmo: true
    property voxelCoordinateList bounceCoordinates
    property bool enableIdleWhenEmpty: false
    property int contentVersion: 0
    property bool reduceMotion: false
    // Above 0, the picture is shown clipped to a rounded rectangle of this
    // corner radius.
    property real cornerRadius: 0
    // A change starts the scene over with the `colors` of then, camera
    // included: another level's picture, perhaps of another shape.
    property var sceneKey
    // Out of sight the scene stands still and empty: breathing, it would
    // have the window drawn twice a second for nothing, and back in sight it
    // must show the picture of then, never one it showed before.
    property bool inSight: true
    // No layer at all (left as made): what the scene holds out of sight.
    property pictureGrid noPicture
    readonly property alias gameScene: gameScene

    signal contentTransitionScheduled(int version, real seconds)

    onContentVersionChanged: gameScene.showContentVersion(contentVersion, colors, bounceCoordinates, reduceMotion)
    Component.onCompleted: {
        if (inSight)
            gameScene.handleAppear(enableIdleWhenEmpty, colors)
    }
    // Later, once every binding of the change has its new value. The view
    // stays: destroying a 3D view on a shown window brings the renderer down.
    onSceneKeyChanged: Qt.callLater(restartScene)
    // Back in sight it starts at once, before a frame could show it.
    onInSightChanged: {
        if (inSight)
            restartScene()
        else
            gameScene.restart(noPicture)
    }

    function restartScene() {
        // Out of sight it waits, empty, to come back in sight.
        if (!inSight)
            return
        gameScene.restart(colors)
        gameScene.handleAppear(enableIdleWhenEmpty, colors)
    }

    // Each frame shows the scene as it stands when the frame is taken.
    Connections {
        target: root.Window.window
        function onAfterAnimating() { gameScene.refreshForFrame() }
    }

    GameScene {
        id: gameScene
        initialColors: root.colors
        fitCameraToOccupiedVoxels: root.fitCameraToOccupiedVoxels
        paddingScale: root.paddingScale
        onContentTransitionScheduled: (version, seconds) => root.contentTransitionScheduled(version, seconds)
    }

    AxisGizmoScene {
        id: gizmoScene
        showLabels: true
    }

    GameSceneNodes {
        id: sceneNodes
        scene: gameScene
        devicePixelRatio: Screen.devicePixelRatio
    }

    AxisGizmoNodes {
        id: gizmoNodes
        gizmo: gizmoScene
        viewHeight: gizmoView.height
    }

    TransparentSceneView {
        objectName: "pictureView"
        anchors.fill: parent
        // A change fades the drawn picture as a whole: the 3D scene stays as
        // it is, and no frame of the fade draws its thousands of cells again.
        opacity: gameScene.contentOpacity
        cornerRadius: root.cornerRadius
        scene: sceneNodes
        camera: sceneNodes.camera
        orbitCenter: gameScene.cameraTarget
        // A pan may look along the picture, never away from it for good.
        panReach: gameScene.pictureRadius
        allowsCameraControl: true
        allowsScrollZoom: false
        // Thousands of thin wireframe edges alias into bright streaks
        // without it. Two samples look as four do at the cards' size, and
        // each frame of a transition redraws the scene with them.
        antialiasingMode: SceneEnvironment.MSAA
        antialiasingQuality: SceneEnvironment.Medium
        reportsCameraOrientation: root.showAxisGizmo
        onCameraOrientationChanged: (transform) => gizmoScene.syncOrientation(transform)
    }

    TransparentSceneView {
        id: gizmoView
        objectName: "axisGizmo"
        visible: root.showAxisGizmo
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: 115
        height: 115
        scene: gizmoNodes
        camera: gizmoNodes.camera
        antialiasingMode: SceneEnvironment.MSAA
        antialiasingQuality: SceneEnvironment.High
    }
}
