// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// Shakes an item sideways, cycleCount half-waves of amplitude points, each
// time `shaking` changes to true (not for its first value). Setting it back to
// false does nothing; set it false and then true to shake again.
//
//     Rectangle { transform: ShakeModifier { shaking: wrongAnswer; amplitude: 8; cycleCount: 3 } }
ShakeEffect {
    id: root

    required property bool shaking
    required property real amplitude
    required property int cycleCount
    // Grows by one per shake; the effect follows it through `animatableData`.
    property real progress: 0
    readonly property bool running: sweep.running
    readonly property int duration: Math.round(cycleCount * AnimationTokens.shortDuration * 1000)

    amount: amplitude
    shakesPerUnit: cycleCount

    property CounterTrigger shakeWatcher: CounterTrigger {
        trigger: root.shaking ? 1 : 0
        onFired: {
            root.progress += 1
            // With less motion it does not shake: it stands where a shake ends.
            if (AnimationTokens.reduceMotion)
                root.animatableData = root.progress
            else
                sweep.restart()
        }
    }

    property NumberAnimation sweepAnimation: NumberAnimation {
        id: sweep

        target: root
        property: "animatableData"
        to: root.progress
        duration: root.duration
        easing.type: Easing.Linear
    }
}
