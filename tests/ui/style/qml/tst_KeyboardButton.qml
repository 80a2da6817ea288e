// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI

// The keyboard of the game's buttons, on two glass buttons side by side.
Item {
    width: 300
    height: 100

    GlassButtonStyle {
        id: first

        x: 20
        y: 20
        text: "First"
    }
    BorderedButton {
        id: second

        x: 160
        y: 20
        text: "Second"
    }

    SignalSpy {
        id: firstClicks

        target: first
        signalName: "clicked"
    }
    SignalSpy {
        id: secondClicks

        target: second
        signalName: "clicked"
    }

    TestCase {
        name: "KeyboardButton"
        when: windowShown

        function ringOf(button) {
            return findChild(button, "focusRing")
        }

        function init() {
            firstClicks.clear()
            secondClicks.clear()
            first.forceActiveFocus(Qt.TabFocusReason)
        }

        // The mark goes with the keyboard, and a click, which presses the
        // button, leaves both where they were.
        function test_theMarkIsOnTheButtonAKeyPresses() {
            verify(ringOf(first).visible)
            verify(!ringOf(second).visible)
            mouseClick(second)
            compare(secondClicks.count, 1)
            verify(first.activeFocus)
            verify(ringOf(first).visible)
            verify(!ringOf(second).visible)
            keyClick(Qt.Key_Tab)
            verify(second.activeFocus)
            verify(!ringOf(first).visible)
            verify(ringOf(second).visible)
        }

        function test_spaceAndReturnPressTheMarkedButton_data() {
            return [{ tag: "space", key: Qt.Key_Space }, { tag: "return", key: Qt.Key_Return },
                    { tag: "enter", key: Qt.Key_Enter }]
        }
        function test_spaceAndReturnPressTheMarkedButton(data) {
            keyClick(data.key)
            compare(firstClicks.count, 1)
            compare(secondClicks.count, 0)
        }
    }
}
