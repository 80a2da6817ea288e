// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// One slot of a block face: whatever `delegate` draws for the slot's socket,
// or nothing at all, keeping no space, when the face has no socket there.
Loader {
    // A blockSlotData: present, socketId, isBoolean.
    required property var slotData
    property Component delegate

    active: slotData.present
    visible: active
    sourceComponent: delegate
    onLoaded: item.slotData = Qt.binding(() => slotData)
}
