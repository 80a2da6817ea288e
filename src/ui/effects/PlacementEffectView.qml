// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The burst of three outlines that ripples out from a block just placed on
// the workspace and fades. It plays once, from its creation: changing
// reducedMotion or shape afterwards neither restarts nor shortens it, while
// a new blockSize resizes the rings from the next frame on. It never takes
// pointer input, and draws nothing without a GPU scene graph. The host sizes
// and places it; the rings are centred on it, so leave room around the block
// for them to grow by a quarter.
Item {
    id: root

    // "rounded", "puzzleLeft" or "pill": every shape gets the same rounded rings.
    required property string shape
    required property size blockSize
    // Plays the short version.
    required property bool reducedMotion

    readonly property real progress: clock.progress
    readonly property bool finished: clock.finished

    QtObject {
        id: clock

        property real duration: 1
        property real elapsed: 0
        property bool finished: false
        readonly property real progress: PlacementRipple.progress(elapsed, duration)
    }

    Component.onCompleted: clock.duration = PlacementRipple.duration(root.reducedMotion)

    FrameAnimation {
        running: !clock.finished
        onTriggered: {
            clock.elapsed = elapsedTime
            if (PlacementRipple.hasEnded(clock.elapsed, clock.duration))
                clock.finished = true
        }
    }

    // The software scene graph cannot run shaders: it shows nothing, quietly.
    Loader {
        anchors.fill: parent
        active: !clock.finished && root.GraphicsInfo.api !== GraphicsInfo.Software

        sourceComponent: PlacementOutline {
            progress: clock.progress
            blockSize: root.blockSize
        }
    }
}
