// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI
import Quorvane.Testing

Item {
    id: host

    width: 900
    height: 700

    Component {
        id: fragmentComponent

        StoryFragmentView {
            anchors.fill: parent
            texts: ({ story_ch2_intro: "> SYSTEM: online", story_type_chapter_intro: "Chapter intro",
                      common_continue: "Continue", common_back_to_levels: "Levels" })
            textKey: "story_ch2_intro"
            typeLabelKey: "story_type_chapter_intro"
            fontStyle: "terminal"
        }
    }

    SignalSpy { id: nextSpy; signalName: "nextLevel" }
    SignalSpy { id: backSpy; signalName: "backToLevels" }

    TestCase {
        name: "StoryFragmentView"
        when: windowShown

        function makeFragment(properties) {
            const view = createTemporaryObject(fragmentComponent, host, properties)
            for (const spy of [nextSpy, backSpy]) {
                spy.clear()
                spy.target = view
            }
            return view
        }

        function test_firstClickRevealsThenClicksLeadOn_data() {
            return [
                { tag: "sequence", mode: "sequence", next: 1, back: 0 },
                { tag: "standalone", mode: "standalone", next: 0, back: 1 },
            ]
        }

        function test_firstClickRevealsThenClicksLeadOn(data) {
            const view = makeFragment({ presentationMode: data.mode, reduceMotion: data.mode === "sequence" })
            if (!view.typewriter.isFullyRevealed) {
                mouseClick(view, 5, 5)
                verify(view.typewriter.isFullyRevealed)
                compare(view.typewriter.displayedText, "> SYSTEM: online")
            }
            mouseClick(view, 5, 5)
            mouseClick(view, 5, 5)
            tryCompare(backSpy, "count", data.back, TestWait.milliseconds)
            wait(600)
            compare(nextSpy.count, data.next)
            compare(backSpy.count, data.back)
        }

        function test_buttonsShowOnlyOnceRevealedAndPerMode_data() {
            return [
                { tag: "sequence", mode: "sequence", hasNext: true, primary: true, back: false },
                { tag: "sequence without next", mode: "sequence", hasNext: false, primary: false, back: false },
                { tag: "standalone without next", mode: "standalone", hasNext: false, primary: false, back: true },
            ]
        }

        function test_buttonsShowOnlyOnceRevealedAndPerMode(data) {
            const view = makeFragment({ presentationMode: data.mode, hasNextLevel: data.hasNext })
            verify(!findChild(view, "primaryButton").parent.visible)
            view.typewriter.revealAll()
            compare(findChild(view, "primaryButton").visible, data.primary)
            compare(findChild(view, "backButton").visible, data.back)
        }

        function test_returnOnAStandaloneFragmentWithoutNextGoesBack() {
            const view = makeFragment({ presentationMode: "standalone", hasNextLevel: false, reduceMotion: true })
            view.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(backSpy.count, 1)
        }

        function test_typesByItselfAndNamesTheWholeText() {
            const view = makeFragment({})
            compare(view.Accessible.name, "> SYSTEM: online")
            tryVerify(() => view.typewriter.isFullyRevealed, TestWait.milliseconds)
        }
    }
}
