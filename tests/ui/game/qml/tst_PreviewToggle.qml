// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI

// The switch shows the host's value and hands the flipped one back, and
// keeps showing the host's later writes.
Item {
    id: root

    property bool hostPretty: true

    width: 300
    height: 100

    PreviewToggle {
        id: toggle

        showPretty: root.hostPretty
        onShowPrettyEdited: value => root.hostPretty = value
    }

    TestCase {
        name: "PreviewToggle"
        when: windowShown

        function test_showsAndFlipsTheHostsValue() {
            compare(toggle.text, "Pretty Math")
            verify(toggle.checked)
            mouseClick(toggle)
            verify(!toggle.checked)
            verify(!root.hostPretty)

            // The host's later writes still show.
            root.hostPretty = true
            verify(toggle.checked)
            mouseClick(toggle)
            verify(!root.hostPretty)
        }
    }
}
