// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick3D
import Quorvane.UI

// A few things only a level's screen draws, in miniature: a picture of
// `colors`, a glass panel and a notched block with a label, drawn into a
// layer as a faded block is. A software renderer compiles a shader the
// first time it draws with it; drawn here for a frame or two while the
// player looks at the board, those shaders are ready when a level opens,
// instead of holding up its first frames.
Item {
    id: root

    required property pictureGrid colors

    // Nothing here is for the player: no clicks, nothing for a screen reader.
    enabled: false
    Accessible.ignored: true

    // A picture's cubes and wireframes and its axis gizmo, letters and
    // all, as a level's pictures draw them.
    GameScene {
        id: scene
        initialColors: root.colors
    }

    GameSceneNodes {
        id: nodes
        scene: scene
        devicePixelRatio: Screen.devicePixelRatio
    }

    TransparentSceneView {
        anchors.fill: parent
        scene: nodes
        camera: nodes.camera
        antialiasingMode: SceneEnvironment.MSAA
        antialiasingQuality: SceneEnvironment.Medium
    }

    AxisGizmoScene {
        id: gizmo
    }

    AxisGizmoNodes {
        id: gizmoNodes
        gizmo: gizmo
    }

    TransparentSceneView {
        anchors.fill: parent
        scene: gizmoNodes
        camera: gizmoNodes.camera
        antialiasingMode: SceneEnvironment.MSAA
        antialiasingQuality: SceneEnvironment.High
    }

    GlassPanel {
        anchors.fill: parent

        BlockBody {
            width: root.width
            height: root.height
            shape: "puzzleLeft"
            color: ThemeColor.hint
            flattened: true

            Text {
                text: "x"
                textFormat: Text.PlainText
            }
        }
    }
}
