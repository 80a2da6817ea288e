// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick3D
import Quorvane.UI

// The nodes of a picture's cube scene: its camera, its lights, the coloured
// cubes as one instanced model and the empty cells' wireframes as one line
// model, both fed by `scene`.
Node {
    id: root

    required property GameScene scene
    // Device pixels per point of the window drawn into. The wireframes'
    // faintness is made for lines half a point wide; at fewer pixels per
    // point a line covers more of the picture, and where thousands of
    // edges overlap they would add up to bright streaks over the cubes.
    property real devicePixelRatio: 2
    readonly property alias camera: camera

    PerspectiveCamera {
        id: camera
        position: root.scene.cameraPosition
        rotation: root.scene.cameraRotation
        fieldOfView: root.scene.fieldOfView
        clipNear: 0.1
        clipFar: 1000
    }

    SceneLights {}

    // The content keeps its full opacity while a change fades it: the view
    // that shows it fades instead (DDDCubeView), so the scene is not drawn
    // again for every frame of the fade.
    Node {
        objectName: "contentRoot"

        Model {
            source: "#Cube"
            instancing: root.scene.cubes
            materials: PrincipledMaterial {
                baseColor: "white"
                metalness: PictureStyle.cubeMetalness
                roughness: PictureStyle.cubeRoughness
                specularAmount: PictureStyle.cubeSpecularAmount
                opacity: PictureStyle.cubeOpacity
                cullMode: Material.NoCulling
                // Slightly see-through, yet each cube hides what lies behind it.
                depthDrawMode: Material.AlwaysDepthDraw
            }
        }

        Model {
            geometry: root.scene.emptyCells
            materials: EmptyCellMaterial {
                scene: root.scene
                devicePixelRatio: root.devicePixelRatio
            }
        }
    }
}
