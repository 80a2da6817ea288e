// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick3D

// The picture's lights: a warm key light from the upper right front, a fill
// from the left, a rim from behind, and a soft ambient share carried by the
// key light. Brightness 1 is the renderer's standard light.
Node {
    DirectionalLight {
        position: Qt.vector3d(6, 8, 10)
        eulerRotation: Qt.vector3d(-0.5 * 180 / Math.PI, 0.6 * 180 / Math.PI, 0)
        brightness: 0.54
        color: Qt.rgba(0.96, 0.96, 0.96, 1)
        ambientColor: Qt.rgba(0.72 * 0.28, 0.72 * 0.28, 0.72 * 0.28, 1)
    }
    DirectionalLight {
        position: Qt.vector3d(-8, 4, 8)
        eulerRotation: Qt.vector3d(-0.35 * 180 / Math.PI, -0.85 * 180 / Math.PI, 0)
        brightness: 0.36
        color: Qt.rgba(0.92, 0.92, 0.92, 1)
    }
    DirectionalLight {
        position: Qt.vector3d(0, 6, -8)
        eulerRotation: Qt.vector3d(0.4 * 180 / Math.PI, 3.1 * 180 / Math.PI, 0)
        brightness: 0.18
        color: Qt.rgba(0.9, 0.9, 0.9, 1)
    }
}
