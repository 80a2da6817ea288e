// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// What a modal layer covers, drawn as it looked when the layer came, while
// the covered item itself is hidden: a screen reader then offers nothing
// under the layer, and nothing under it takes input. The item is hidden
// only once a frame has drawn this picture of it, so the view never blinks.
// The picture is taken again whenever the item is laid out anew (the window
// resized) or its words change (`retake`, on a change of language): the item
// shows for those few frames, under the picture, and is drawn as it is now.
// While the item is still arriving (its panels sliding into place), the
// picture waits: the item shows beneath as it moves, and is drawn once it
// stands, never frozen halfway.
ShaderEffectSource {
    id: root

    // The item to cover, and whether a modal layer covers it now.
    property Item covering: null
    property bool covered: false
    // Whether the item is still on its way into place, or drawing its parts.
    property bool coveringArrives: false
    // Whether the item should be hidden now: bind its `visible` to the negation.
    readonly property bool hidesItem: covered && !coveringArrives && drawn.settled

    // Takes the picture again, the item shown for it, if covered now.
    function retake() {
        drawn.restart()
        if (covered)
            scheduleUpdate()
    }

    sourceItem: covered ? covering : null
    live: false
    visible: covered && !coveringArrives
    onCoveredChanged: retake()
    onCoveringArrivesChanged: retake()

    Connections {
        target: root.covered ? root.covering : null
        function onWidthChanged() { root.retake() }
        function onHeightChanged() { root.retake() }
    }

    // The picture is taken in every frame begun until three begun since it
    // was asked for are drawn: layers inside the item (the palette's, the
    // canvas's) are drawn in a picture only once they have been drawn
    // themselves, so the first picture could miss them. Frames begun before
    // the ask may still be on their way, more than one on a loaded machine
    // (the resize that asked may be handled before their swaps are heard):
    // they do not count.
    FrameSwapLatch {
        id: drawn
        window: root.Window.window
        armed: root.covered
        frames: 3
        asksForFrames: true
    }
    Connections {
        target: root.covered && !drawn.settled ? root.Window.window : null
        function onAfterAnimating() { root.scheduleUpdate() }
    }
}
