// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick3D
import Quorvane.UI

// Where a slot of the level board stands and how it is tilted; what it
// holds is placed within it in board units.
Node {
    required property LevelBoard board
    property int slotIndex: 0
    readonly property var slotData: board ? board.slot(slotIndex) : ({})

    position: slotData.position !== undefined ? slotData.position : Qt.vector3d(0, 0, 0)
    eulerRotation: slotData.eulerRotation !== undefined ? slotData.eulerRotation : Qt.vector3d(0, 0, 0)
}
