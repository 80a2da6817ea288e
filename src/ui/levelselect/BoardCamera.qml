// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick3D
import Quorvane.UI

// The level board's orthographic camera, framing the board's extent within
// the height of the view.
OrthographicCamera {
    required property LevelBoard board
    property real viewHeight: 600

    // Before the view has a size any positive value will do.
    readonly property real magnification: viewHeight > 0 ? viewHeight / (2 * board.orthographicScale) : 1

    position: Qt.vector3d(0, 0, board.cameraDistance)
    clipNear: board.clipNear
    clipFar: board.clipFar
    horizontalMagnification: magnification
    verticalMagnification: magnification
}
