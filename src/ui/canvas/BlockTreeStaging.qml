// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Lets the canvas's block trees be made after the first frame instead of
// before it: a level with hundreds of blocks then shows, and its screen
// starts to slide in, as soon as one without blocks. The block list's rows
// come once the first frame is synchronised (`rowsMayCome`), and each is
// admitted; until the staging is over, admitted rows wait in a queue and
// are allowed their views from the frame after the first, as many per frame
// as the share allows, each tree made whole. Rows admitted once it is over
// are allowed at once, so later edits make their views as before.
QtObject {
    id: staging

    // The window whose frames pace the staging.
    required property Window window
    // Off: every row is allowed its view as it is admitted.
    property bool enabled: true
    // The interface thread's time per frame for making trees; a tree that
    // takes longer still ends its frame's share. By default all in one go:
    // just after the first frame the render thread is busy drawing it (from
    // a cold start, compiling its shaders), and smaller shares, one per
    // frame, then wait for frames that come seldom.
    property int millisecondsPerFrame: 1000
    // Whether every row admitted so far has been allowed its view.
    readonly property bool done: !enabled || finished

    property bool finished: false
    property bool firstFrameSeen: false
    // The rows themselves come once the first frame is synchronised, so
    // that they too are made while the render thread draws it.
    property bool rowsMayCome: !enabled
    // Rows waiting, oldest first: objects with a `viewAllowed` property.
    property var queue: []

    // Turned off midway: whatever waits is allowed at once.
    onEnabledChanged: {
        if (!enabled)
            allowSome(Infinity)
    }

    function admit(row) {
        if (done)
            row.viewAllowed = true
        else
            queue.push(row)
    }
    // A row that goes before its turn leaves the queue.
    function forget(row) {
        const at = queue.indexOf(row)
        if (at >= 0)
            queue.splice(at, 1)
    }
    function allowSome(milliseconds) {
        const started = Date.now()
        while (queue.length > 0 && Date.now() - started < milliseconds)
            queue.shift().viewAllowed = true
        if (queue.length === 0)
            finished = true
        else
            requestFrame()
    }
    function requestFrame() {
        if (window)
            window.update()
    }
    function letRowsCome() {
        rowsMayCome = true
        requestFrame()
    }
    function allowFramesShare() {
        allowSome(millisecondsPerFrame)
    }

    // Each frame, once the scene has been synchronised: the trees made then
    // reach the next frame while the render thread draws this one (made
    // while it synchronises, a request for the next frame would be lost).
    // The first frame is the screen's own.
    readonly property Connections frames: Connections {
        target: staging.done ? null : staging.window

        function onAfterAnimating() {
            if (staging.firstFrameSeen) {
                Qt.callLater(staging.allowFramesShare)
            } else {
                staging.firstFrameSeen = true
                Qt.callLater(staging.letRowsCome)
            }
        }
    }
}
