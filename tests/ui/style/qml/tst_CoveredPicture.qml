// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI
import Quorvane.Testing

Item {
    id: scene

    width: 300
    height: 200

    Rectangle {
        id: screen

        width: 300
        height: 200
        color: "steelblue"
        visible: !picture.hidesItem
    }

    CoveredPicture {
        id: picture

        anchors.fill: screen
        covering: screen
    }

    TestCase {
        name: "CoveredPicture"
        when: windowShown

        function cleanup() {
            picture.covered = false
            screen.width = 300
        }

        // On a loaded machine the resize that asks for a new picture can be
        // handled before the swaps of frames begun earlier are heard: those
        // frames never took the picture, and the item must not hide on them.
        function test_framesBegunBeforeTheAskDoNotHideTheItem_data() {
            return [
                { tag: "covered", resize: false },
                { tag: "resized while covered", resize: true },
            ]
        }
        function test_framesBegunBeforeTheAskDoNotHideTheItem(data) {
            const window = picture.Window.window
            if (data.resize) {
                picture.covered = true
                tryVerify(() => picture.hidesItem, TestWait.milliseconds)
                screen.width = 240
            } else {
                picture.covered = true
            }
            verify(!picture.hidesItem)
            // Swaps heard with no frame begun since the ask.
            for (let swap = 0; swap < 4; ++swap)
                window.frameSwapped()
            verify(!picture.hidesItem, "the item hid on frames that did not take its picture")
            // Frames begun from now on take it, and the item hides after them.
            tryVerify(() => picture.hidesItem, TestWait.milliseconds)
            compare(picture.width, data.resize ? 240 : 300)
        }
    }
}
