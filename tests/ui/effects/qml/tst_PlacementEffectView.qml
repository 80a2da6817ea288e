// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI
import Quorvane.Testing

// The effect's life and input, which need no shaders: it plays once, is not
// restarted or shortened by later changes, and never takes a click.
Item {
    id: root

    width: 300
    height: 200

    MouseArea {
        id: below

        anchors.fill: parent
    }

    SignalSpy {
        id: clicks

        target: below
        signalName: "clicked"
    }

    Component {
        id: effectComponent

        PlacementEffectView {
            anchors.fill: parent
            shape: "rounded"
            blockSize: Qt.size(150, 60)
            reducedMotion: false
        }
    }

    TestCase {
        name: "PlacementEffectView"
        when: windowShown

        function test_clicksReachWhatLiesBelow() {
            const effect = createTemporaryObject(effectComponent, root)
            verify(!effect.finished)
            mouseClick(root, 150, 100)
            compare(clicks.count, 1)
        }

        function test_playsOnceToTheEnd() {
            const effect = createTemporaryObject(effectComponent, root, { reducedMotion: true })
            tryVerify(() => effect.finished, TestWait.milliseconds)
            compare(effect.progress, 1)
            effect.blockSize = Qt.size(80, 40)
            wait(50)
            verify(effect.finished, "nothing restarts it")
        }

        // Switching to reduced motion after the start keeps the full length:
        // the effect has not ended by the time the short version would have.
        function test_laterChangesKeepItsLength() {
            const full = createTemporaryObject(effectComponent, root)
            const shortOne = createTemporaryObject(effectComponent, root, { reducedMotion: true })
            full.reducedMotion = true
            tryVerify(() => shortOne.finished, TestWait.milliseconds)
            verify(full.progress < 1)
            tryVerify(() => full.finished, TestWait.milliseconds)
        }
    }
}
