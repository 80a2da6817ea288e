// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI

Item {
    width: 400
    height: 300

    Column {
        x: 10
        y: 20
        spacing: 5

        Rectangle {
            width: 30
            height: 30
        }

        Rectangle {
            id: block

            width: 40
            height: 20

            ConditionalPositionModifier {
                id: placement

                target: block
                position: Qt.point(200, 100)
            }
        }
    }

    TestCase {
        name: "ConditionalPositionModifier"
        when: windowShown

        function test_withoutApplyTheLayoutPlacesTheItemWhateverThePosition() {
            placement.position = Qt.point(300, 250)
            compare(block.x, 0)
            compare(block.y, 35)
        }

        function test_applyCentresTheItemOnThePositionAndLetsGoAgain() {
            placement.apply = true
            compare(block.x, 180)
            compare(block.y, 90)
            placement.position = Qt.point(100, 50)
            compare(block.x, 80)
            compare(block.y, 40)
            placement.apply = false
            compare(block.x, 0)
            compare(block.y, 35)
        }
    }
}
