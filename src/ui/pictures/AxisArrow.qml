// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick3D

// One unlit axis arrow of the gizmo, pointing up its local Y: a shaft from
// 0 to 0.7 and a head from 0.7 to 0.92.
Node {
    id: root

    required property color color

    Model {
        source: "#Cylinder"
        // The built-in cylinder: radius 50, height 100, centred.
        position: Qt.vector3d(0, 0.35, 0)
        scale: Qt.vector3d(0.0008, 0.007, 0.0008)
        materials: PrincipledMaterial { lighting: PrincipledMaterial.NoLighting; baseColor: root.color }
    }
    Model {
        source: "#Cone"
        // The built-in cone: base radius 50 at y 0, tip at y 100.
        position: Qt.vector3d(0, 0.7, 0)
        scale: Qt.vector3d(0.002, 0.0022, 0.002)
        materials: PrincipledMaterial { lighting: PrincipledMaterial.NoLighting; baseColor: root.color }
    }
}
