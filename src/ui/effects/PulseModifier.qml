// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// Bumps an item's scale up to targetScale and back with the fast spring each
// time `trigger` changes to 1 or more (never for its first value). A new
// trigger during a pulse starts over from the scale shown at that moment.
//
//     Rectangle { id: slot; transform: PulseModifier { target: slot; trigger: landings; targetScale: 1.1 } }
Scale {
    id: root

    // The item the transform belongs to: it scales about that item's centre.
    required property Item target
    required property int trigger
    required property real targetScale
    property real scale: 1
    readonly property bool running: pulse.running

    origin.x: target.width / 2
    origin.y: target.height / 2
    xScale: scale
    yScale: scale

    property CounterTrigger pulseWatcher: CounterTrigger {
        trigger: root.trigger
        onFired: {
            if (!AnimationTokens.reduceMotion)
                pulse.restart()
        }
    }

    property SequentialAnimation pulseAnimation: SequentialAnimation {
        id: pulse

        SpringNumberAnimation {
            target: root
            property: "scale"
            to: root.targetScale
            spring: AnimationTokens.fastSpring
        }
        SpringNumberAnimation {
            target: root
            property: "scale"
            to: 1
            spring: AnimationTokens.fastSpring
        }
    }
}
