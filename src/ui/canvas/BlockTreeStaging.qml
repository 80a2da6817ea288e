// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Lets the canvas's block trees be made after the first frame instead of
// before it: a level with hundreds of blocks then shows, and its screen
// starts to slide in, as soon as one without blocks. The block list's rows
// come once the first frame is synchronised (`rowsMayCome`), and each is
// admitted; until the staging is over, admitted rows wait in a queue and
// are allowed their views from the next turn of the event loop on, a share
// of them each turn, each tree made whole, so that the window keeps
// answering meanwhile. Rows admitted once it is over are allowed at once,
// so later edits make their views as before.
QtObject {
    id: staging

    // The window whose frames pace the staging.
    required property Window window
    // Off: every row is allowed its view as it is admitted.
    property bool enabled: true
    // The interface thread's time per turn of its event loop for making
    // trees; a tree that takes longer still ends its turn's share. The turns
    // follow one another without waiting for frames: the blocks are shown
    // only once all are made.
    property int millisecondsPerTurn: 50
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
        if (queue.length === 0) {
            finished = true
            requestFrame()
        } else {
            nextShare.restart()
        }
    }
    function requestFrame() {
        if (window)
            window.update()
    }
    function letRowsCome() {
        rowsMayCome = true
        nextShare.restart()
    }

    // The next share, on the event loop's next turn.
    readonly property Timer nextShare: Timer {
        interval: 0
        onTriggered: staging.allowSome(staging.millisecondsPerTurn)
    }

    // The rows come once the screen's first frame has been synchronised,
    // made while the render thread draws it.
    readonly property Connections frames: Connections {
        target: staging.done || staging.firstFrameSeen ? null : staging.window

        function onAfterAnimating() {
            staging.firstFrameSeen = true
            Qt.callLater(staging.letRowsCome)
        }
    }
}
