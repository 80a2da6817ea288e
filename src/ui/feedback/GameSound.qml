// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// Plays the sound `name` ("sound/snap") each time `trigger` changes to 1 or
// more (never for its first value). Bind `trigger` to a counter its owner raises.
CounterTrigger {
    required property string name

    onFired: GameFeedback.playSound(name)
}
