// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI
import Quorvane.Testing

Item {
    id: host

    width: 1000
    height: 800

    Component {
        id: overlayComponent

        LevelNarrativeOverlayView {
            anchors.fill: parent
            texts: ({ chapter_1_title: "Childhood", chapter_2_title: "Depth", story_memory_restored_title: "Memory restored",
                      narrative_ch1_l01_title: "The Lamp", narrative_ch1_l01_flavor: "A warm light.",
                      common_next_level: "Next level", common_back_to_levels: "Levels", common_replay: "Replay" })
        }
    }

    SignalSpy { id: primarySpy; signalName: "primaryAction" }
    SignalSpy { id: backSpy; signalName: "backToLevels" }
    SignalSpy { id: replaySpy; signalName: "replay" }

    TestCase {
        name: "LevelNarrativeOverlayView"
        when: windowShown

        function makeOverlay(properties) {
            const overlay = createTemporaryObject(overlayComponent, host, Object.assign({ levelID: "ch1-l01" }, properties))
            for (const spy of [primarySpy, backSpy, replaySpy]) {
                spy.clear()
                spy.target = overlay
            }
            return overlay
        }

        function test_headerAndStyleFollowTheNarrative_data() {
            return [
                { tag: "chapter 1", levelID: "ch1-l01", style: "memoir", label: "Childhood. Level 1. Memory restored" },
                { tag: "chapter 2", levelID: "ch2-l04", style: "terminal", label: "Depth. Level 4. Memory restored" },
            ]
        }

        function test_headerAndStyleFollowTheNarrative(data) {
            const overlay = makeOverlay({ levelID: data.levelID, reduceMotion: true })
            compare(overlay.fontStyle, data.style)
            compare(overlay.headerAccessibleLabel, data.label)
        }

        function test_primaryActsAtOnceOrAfterTheFade_data() {
            return [ { tag: "at once", dismiss: false }, { tag: "after fading", dismiss: true } ]
        }

        function test_primaryActsAtOnceOrAfterTheFade(data) {
            const overlay = makeOverlay({ dismissBeforePrimaryAction: data.dismiss })
            // A click anywhere works while the text is still hidden.
            verify(!overlay.isChromeRevealed)
            mouseClick(overlay, 5, 5)
            mouseClick(overlay, 5, 5)
            if (data.dismiss) {
                compare(primarySpy.count, 0)
                verify(!overlay.isVisible)
                primarySpy.wait(TestWait.milliseconds)
                wait(100)
            } else {
                verify(overlay.isVisible)
            }
            compare(primarySpy.count, data.dismiss ? 1 : 2)
        }

        function test_backAndReplayFadeFirstAndOnlyOnce() {
            const overlay = makeOverlay({ reduceMotion: true })
            verify(overlay.isChromeRevealed)
            mouseClick(findChild(overlay, "replayButton"))
            mouseClick(findChild(overlay, "backButton"))
            compare(replaySpy.count, 1)
            compare(backSpy.count, 0)
            compare(primarySpy.count, 0)
        }

        function test_withoutBackAndReplayOnlyThePrimaryButtonShows() {
            const overlay = makeOverlay({ reduceMotion: true, hasBackToLevels: false, hasReplay: false })
            verify(findChild(overlay, "primaryButton").visible)
            verify(!findChild(overlay, "backButton").visible)
            verify(!findChild(overlay, "replayButton").visible)
        }

        function test_textsAppearAfterTheBackdrop() {
            const overlay = makeOverlay({})
            verify(overlay.isBackgroundRevealed)
            verify(!overlay.isChromeRevealed)
            tryVerify(() => overlay.isChromeRevealed, TestWait.milliseconds)
        }
    }
}
