// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Turns `settled` true, for good, once its window has swapped a frame begun
// while `armed`: what was on screen when it was armed has been drawn. Content
// that is slow to synchronise the first time (a 3D view's scene, its meshes
// and textures) waits for it, so that its synchronisation, during which the
// interface thread waits, is not added to that of the frame before.
QtObject {
    id: root

    property bool armed: true
    property QtObject window: null
    // Read only: set by the latch itself.
    property bool settled: false

    property bool begun: false

    property Connections frames: Connections {
        target: root.armed && !root.settled ? root.window : null
        function onAfterAnimating() { root.begun = true }
        function onFrameSwapped() {
            if (root.begun)
                root.settled = true
        }
    }
}
