// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Turns `settled` true, for good, once its window, while `armed`, has
// swapped every frame it began and then gone `quietFor` milliseconds without
// beginning another: nothing animates, nothing waits to be drawn. Content
// known to be slow to draw the first time (a software renderer compiling
// its shaders) waits for it. In the threaded render loop the interface
// thread, at its next frame, waits for the frame the render thread is still
// drawing, so any frame asked for meanwhile (a running animation asks for
// one every frame) would hold it as long; drawn once everything is still,
// the slow frame leaves it free unless the player does something.
QtObject {
    id: root

    property bool armed: true
    property QtObject window: null
    // Long enough that a running animation always begins a frame within it.
    property int quietFor: 100
    // Read only: set by the latch itself.
    property bool settled: false

    // A frame begun and not yet swapped.
    property bool inFlight: false
    // A frame that never swaps (a render with nothing to draw) must not keep
    // the content away for ever: after this many checks, it settles anyway.
    property int patience: 100

    property Timer quiet: Timer {
        interval: root.quietFor
        running: root.armed && !root.settled && root.window !== null
        onTriggered: {
            if (!root.inFlight || --root.patience <= 0)
                root.settled = true
            else
                restart()
        }
    }

    property Connections frames: Connections {
        target: root.window
        enabled: root.quiet.running
        function onAfterAnimating() {
            root.inFlight = true
            root.quiet.restart()
        }
        function onFrameSwapped() {
            root.inFlight = false
            root.quiet.restart()
        }
    }
}
