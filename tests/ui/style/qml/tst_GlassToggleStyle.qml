// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI
import Quorvane.Testing

Item {
    width: 300
    height: 100

    GlassToggleStyle {
        id: toggle

        text: "Music"
    }

    SignalSpy {
        id: toggledSpy

        target: toggle
        signalName: "toggled"
    }

    TestCase {
        name: "GlassToggleStyle"
        when: windowShown

        function init() {
            toggle.checked = false
            toggledSpy.clear()
        }

        function test_tapOnTheSwitchFlipsItAndSlidesTheThumb_data() {
            return [{ tag: "off to on", from: false }, { tag: "on to off", from: true }]
        }

        function test_tapOnTheSwitchFlipsItAndSlidesTheThumb(data) {
            toggle.checked = data.from
            mouseClick(toggle.switchItem)
            compare(toggle.checked, !data.from)
            compare(toggledSpy.count, 1)
            tryCompare(toggle, "onAmount", data.from ? 0 : 1, TestWait.milliseconds)
            // A screen reader names the switch after its label and hears its state.
            compare(toggle.switchItem.Accessible.name, "Music")
            compare(toggle.switchItem.Accessible.checked, !data.from)
        }

        function test_tapOnTheLabelDoesNothing() {
            const label = findChild(toggle, "label")
            mouseClick(label)
            compare(toggle.checked, false)
            compare(toggledSpy.count, 0)
        }

        function test_changeFromOutsideTakesEffectAtOnce() {
            toggle.checked = true
            compare(toggle.onAmount, 1)
            compare(toggledSpy.count, 0)
        }

        function test_defaultsGiveASwitchOf52By30WithTheLabel10ToItsRight() {
            const label = findChild(toggle, "label")
            compare(toggle.switchItem.width, 52)
            compare(toggle.switchItem.height, 30)
            compare(label.x, 62)
            compare(toggle.implicitWidth, 62 + label.implicitWidth)
        }
    }
}
