// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// A coloured flash over its parent: each time `trigger` changes to 1 or more
// (never for its first value) it shows `color` at opacity 0.3 and fades out
// over AnimationTokens.longDuration. Clicks pass through it. Declare it as
// the parent's last child so that it lies over the content.
Rectangle {
    id: root

    required property int trigger

    anchors.fill: parent
    opacity: 0
    visible: opacity > 0

    CounterTrigger {
        trigger: root.trigger
        onFired: {
            // With less motion there is no flash at all: it would only fade.
            if (AnimationTokens.reduceMotion)
                return
            fade.stop()
            root.opacity = 0.3
            fade.start()
        }
    }

    NumberAnimation {
        id: fade

        target: root
        property: "opacity"
        to: 0
        duration: AnimationTokens.longDuration * 1000
        easing.type: Easing.OutQuad
    }
}
