// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick3D
import Quorvane.UI

// The nodes of the axis gizmo: its orthographic camera, turned by `gizmo`,
// and the X, Y and Z arrows with their letters.
Node {
    id: root

    required property AxisGizmoScene gizmo
    // Pixels of the view the gizmo is drawn in, to keep its scale fixed.
    property real viewHeight: 115
    readonly property alias camera: camera

    OrthographicCamera {
        id: camera
        position: root.gizmo.cameraPosition
        rotation: root.gizmo.cameraRotation
        // The camera stands about five units from the arrows.
        clipNear: 0.01
        clipFar: 100
        horizontalMagnification: root.viewHeight / (2 * root.gizmo.orthographicScale)
        verticalMagnification: root.viewHeight / (2 * root.gizmo.orthographicScale)
    }

    Repeater3D {
        model: [
            { label: "X", color: PictureStyle.xAxisColor, direction: Qt.vector3d(1, 0, 0), turn: Qt.vector3d(0, 0, -90) },
            { label: "Y", color: PictureStyle.yAxisColor, direction: Qt.vector3d(0, 1, 0), turn: Qt.vector3d(0, 0, 0) },
            { label: "Z", color: PictureStyle.zAxisColor, direction: Qt.vector3d(0, 0, 1), turn: Qt.vector3d(90, 0, 0) }
        ]

        delegate: Node {
            id: axis
            required property var modelData

            AxisArrow {
                eulerRotation: axis.modelData.turn
                color: axis.modelData.color
            }

            // The letter sits on the shaft and always faces the camera, as
            // tall as a bold capital of a 0.22 font.
            Model {
                visible: root.gizmo.showLabels
                position: axis.modelData.direction.times(0.6)
                rotation: camera.rotation
                scale: Qt.vector3d(0.16, 0.16, 0.16)
                geometry: AxisLetterGeometry { letter: axis.modelData.label }
                materials: PrincipledMaterial {
                    lighting: PrincipledMaterial.NoLighting
                    baseColor: axis.modelData.color
                    cullMode: Material.NoCulling
                }
            }
        }
    }
}
