// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI

Item {
    id: host

    width: 1000
    height: 800

    property var events: []

    Component {
        id: overlayComponent

        PostLevelStoryOverlayView {
            anchors.fill: parent
            levelID: "ch1-l16"
            reduceMotion: true
            texts: ({ story_ch1_outro_l16: "The end.", story_ch2_intro: "> boot", common_continue: "Continue",
                      common_next_level: "Next", common_back_to_levels: "Levels", common_replay: "Replay" })
            onFragmentSeen: fragmentID => host.events.push("seen:" + fragmentID)
            onComplete: host.events.push("complete")
            onBackToLevels: host.events.push("back")
            onReplay: host.events.push("replay")
        }
    }

    TestCase {
        name: "PostLevelStoryOverlayView"
        when: windowShown

        function makeOverlay(fragmentIDs) {
            host.events = []
            return createTemporaryObject(overlayComponent, host, { fragmentIDs: fragmentIDs })
        }

        function test_theEndOfChapterOneTellsBothFragmentsInOrder() {
            const overlay = makeOverlay(["ch2-intro", "ch1-outro-l16"])
            keyClick(Qt.Key_Return)
            compare(overlay.flow.stageID, "fragment-ch1-outro-l16")
            verify(overlay.flow.showCrossfadeBackground)
            keyClick(Qt.Key_Return)
            compare(overlay.flow.stageID, "fragment-ch2-intro")
            mouseClick(overlay, 5, 5)
            compare(overlay.flow.stageID, "finished")
            compare(host.events, ["seen:ch1-outro-l16", "seen:ch2-intro", "complete"])
        }

        function test_replayOnTheRewardScreenEndsNothing() {
            const overlay = makeOverlay([])
            mouseClick(findChild(overlay, "replayButton"))
            verify(overlay.flow.showCrossfadeBackground)
            compare(host.events, ["replay"])
        }
    }
}
