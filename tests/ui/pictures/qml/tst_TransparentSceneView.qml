// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick3D
import QtTest
import Quorvane.UI

Item {
    id: host

    width: 200
    height: 200

    Node {
        id: emptyScene

        PerspectiveCamera {
            id: sceneCamera
            z: 100
        }
    }

    Component {
        id: viewComponent

        TransparentSceneView {
            anchors.fill: parent
            scene: emptyScene
            camera: sceneCamera
            allowsCameraControl: true
        }
    }

    TestCase {
        name: "TransparentSceneView"

        // The wheel follows the switch; the pinch only while the view has
        // never had zoom off, so a view that starts locked keeps its pinch off.
        function test_zoomSwitchesLockThePinchForGood_data() {
            return [
                { tag: "allowed from the start", initial: true, later: [], wheel: true, pinch: true },
                { tag: "locked from the start", initial: false, later: [], wheel: false, pinch: false },
                { tag: "locked, then allowed", initial: false, later: [true], wheel: true, pinch: false },
                { tag: "allowed, locked, allowed again", initial: true, later: [false, true], wheel: true,
                  pinch: false },
            ]
        }
        function test_zoomSwitchesLockThePinchForGood(data) {
            const view = createTemporaryObject(viewComponent, host, { allowsScrollZoom: data.initial })
            verify(view)
            for (const allowed of data.later)
                view.allowsScrollZoom = allowed
            compare(findChild(view, "wheelZoom").enabled, data.wheel)
            compare(findChild(view, "pinchZoom").enabled, data.pinch)
        }
    }
}
