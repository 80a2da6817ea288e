// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI

Item {
    width: 300
    height: 100

    ZoomControls {
        id: controls
    }

    SignalSpy {
        id: minusSpy

        target: controls
        signalName: "tapMinus"
    }

    SignalSpy {
        id: plusSpy

        target: controls
        signalName: "tapPlus"
    }

    SignalSpy {
        id: fitSpy

        target: controls
        signalName: "tapFit"
    }

    TestCase {
        name: "ZoomControls"
        when: windowShown

        function init() {
            minusSpy.clear()
            plusSpy.clear()
            fitSpy.clear()
        }

        function test_eachButtonReportsOnlyItsOwnTap_data() {
            return [
                { tag: "zoom out", button: "zoomOutButton", text: "\u2212", spy: minusSpy },
                { tag: "zoom in", button: "zoomInButton", text: "+", spy: plusSpy },
                { tag: "fit", button: "fitButton", text: "Fit", spy: fitSpy },
            ]
        }

        function test_eachButtonReportsOnlyItsOwnTap(data) {
            const button = findChild(controls, data.button)
            compare(button.text, data.text)
            verify(button.enabled)
            mouseClick(button)
            compare(data.spy.count, 1)
            compare(minusSpy.count + plusSpy.count + fitSpy.count, 1)
        }

        function test_zoomOutShowsTheMinusSignNotAHyphen() {
            const text = findChild(controls, "zoomOutButton").text
            compare(text.length, 1)
            compare(text.charCodeAt(0), 0x2212)
        }

        function test_groupIsNamedForAccessibility() {
            compare(controls.Accessible.name, "Zoom controls")
        }
    }
}
