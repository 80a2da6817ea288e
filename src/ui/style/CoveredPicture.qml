// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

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
    readonly property bool hidesItem: covered && !coveringArrives && swapsSinceCovered >= 3

    // Frames swapped since the picture was asked for: the first may have
    // been in flight before; the second was drawn with it. The picture is
    // taken again for the third: layers inside the item (the palette's, the
    // canvas's) are drawn in a picture only once they have been drawn
    // themselves, and the first picture could miss them.
    property int swapsSinceCovered: 0

    // Takes the picture again, the item shown for it, if covered now.
    function retake() {
        swapsSinceCovered = 0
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

    Connections {
        target: root.covered && root.swapsSinceCovered < 3 ? root.Window.window : null
        function onFrameSwapped() {
            root.swapsSinceCovered += 1
            if (root.swapsSinceCovered < 3)
                root.scheduleUpdate()
            // The next frame must come even where nothing else moves.
            root.Window.window.update()
        }
    }
}
