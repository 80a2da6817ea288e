// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// A number animation that moves like `spring` (one of AnimationTokens' springs).
NumberAnimation {
    property var spring: AnimationTokens.fastSpring

    duration: spring.duration
    easing: spring.easing
}
