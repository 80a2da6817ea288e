// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI
import Quorvane.Testing

Item {
    QtObject {
        id: moved

        property real value: 0
        property real peak: 0

        onValueChanged: peak = Math.max(peak, value)
    }

    SpringNumberAnimation {
        id: fast

        target: moved
        property: "value"
        to: 100
    }

    TestCase {
        name: "StyleTokens"

        function test_everyThemeColourNameIsAColour_data() {
            return ["primaryText", "secondaryText", "textOnMaterial", "backgroundPrimary", "backgroundSecondary",
                    "backgroundOverlay", "surfaceElevated", "borderDefault", "separator", "highlight",
                    "shadowInner", "accent", "destructive", "hint", "placeholder", "debugSurface"]
                .map(function (name) { return { tag: name, name: name } })
        }

        function test_everyThemeColourNameIsAColour(data) {
            const color = ThemeColor[data.name]
            verify(color !== undefined)
            verify(color.a > 0)
        }

        // Each named text style is a step smaller than the one above it.
        function test_textStylesStepDownFromTitleToCaption() {
            const order = ["title2", "headline", "callout", "subheadline", "caption"]
            for (let i = 1; i < order.length; ++i)
                verify(TextStyles[order[i]] < TextStyles[order[i - 1]], order[i] + " is not below " + order[i - 1])
        }

        function test_springAnimationOvershootsAndSettlesOnTheTarget() {
            compare(fast.duration, AnimationTokens.fastSpring.duration)
            fast.start()
            tryVerify(function () { return !fast.running }, TestWait.milliseconds)
            verify(moved.peak > 100)
            compare(moved.value, 100)
        }
    }
}
