// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// What a modal layer covers, drawn in its place while the covered item itself
// is hidden: a screen reader then offers nothing under the layer, and nothing
// under it takes input. The picture stays live: the hidden item still follows
// the window's size, the language and whatever is still arriving in it (a
// level's panels sliding in, its blocks), and the picture shows it as it is
// now, never a stale or half-drawn copy. The item is hidden only once a few
// frames have drawn this picture of it, so the view never blinks.
ShaderEffectSource {
    id: root

    // The item to cover, and whether a modal layer covers it now.
    property Item covering: null
    property bool covered: false
    // Whether the item should be hidden now: bind its `visible` to the negation.
    readonly property bool hidesItem: covered && swapsSinceCovered >= 3

    // Frames swapped since the layer came: the first may have been in flight
    // before this picture was asked for; the second was drawn with it; by
    // the third, layers inside the item (the palette's, the canvas's) have
    // been drawn into it too.
    property int swapsSinceCovered: 0

    sourceItem: covered ? covering : null
    live: covered
    visible: covered
    onCoveredChanged: swapsSinceCovered = 0

    Connections {
        target: root.covered && root.swapsSinceCovered < 3 ? root.Window.window : null
        function onFrameSwapped() {
            root.swapsSinceCovered += 1
            // The next frame must come even where nothing else moves.
            root.Window.window.update()
        }
    }
}
