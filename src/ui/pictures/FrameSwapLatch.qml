// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Turns `settled` true once its window has swapped `frames` frames begun
// while `armed`: what was on screen when it was armed has been drawn. Content
// that is slow to synchronise the first time (a 3D view's scene, its meshes
// and textures) waits for it, so that its synchronisation, during which the
// interface thread waits, is not added to that of the frame before. The
// first swap after arming may end a frame already under way: only swaps of
// frames begun since count. It stays settled until `restart()`.
QtObject {
    id: root

    property bool armed: true
    property QtObject window: null
    property int frames: 1
    // Whether it asks for a frame after each swap until settled, for content
    // that waits on it while nothing else would ask.
    property bool asksForFrames: false
    // Read only: set by the latch itself.
    property bool settled: false

    property bool begun: false
    property int swapped: 0

    // Counts afresh, as when made: what it watched has changed.
    function restart() {
        root.begun = false
        root.swapped = 0
        root.settled = false
    }

    property Connections watched: Connections {
        target: root.armed && !root.settled ? root.window : null
        function onAfterAnimating() { root.begun = true }
        function onFrameSwapped() {
            if (root.begun)
                root.swapped += 1
            if (root.swapped >= root.frames)
                root.settled = true
            else if (root.asksForFrames)
                root.window.update()
        }
    }
}
