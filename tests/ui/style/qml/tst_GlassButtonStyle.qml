// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI
import Quorvane.Testing

Item {
    width: 300
    height: 100

    GlassButtonStyle {
        id: button

        x: 20
        y: 20
        text: "Continue"
        variant: GlassButtonStyle.Accent
    }

    SignalSpy {
        id: clickedSpy

        target: button
        signalName: "clicked"
    }

    TestCase {
        name: "GlassButtonStyle"
        when: windowShown

        function test_pressShrinksAndDimsTheButtonUntilRelease() {
            mousePress(button)
            tryCompare(button, "scale", 0.97, TestWait.milliseconds)
            tryCompare(button, "opacity", 0.92, TestWait.milliseconds)
            mouseRelease(button)
            tryCompare(button, "scale", 1, TestWait.milliseconds)
            tryCompare(button, "opacity", 1, TestWait.milliseconds)
            compare(clickedSpy.count, 1)
        }

        function test_labelIsPadded16AcrossAnd10Down() {
            compare(button.implicitWidth, button.contentItem.implicitWidth + 32)
            compare(button.implicitHeight, button.contentItem.implicitHeight + 20)
        }
    }
}
