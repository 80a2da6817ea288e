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
        id: briefComponent

        MissionBriefView {
            anchors.fill: parent
            texts: ({ mission_brief_body: "Rebuild the memories.", mission_brief_button: "BEGIN",
                      mission_brief_button_hint: "Starts the first level" })
        }
    }

    SignalSpy {
        id: beginSpy

        signalName: "begin"
    }

    TestCase {
        name: "MissionBriefView"
        when: windowShown

        function makeBrief(reduceMotion) {
            const brief = createTemporaryObject(briefComponent, host, { reduceMotion: reduceMotion })
            beginSpy.clear()
            beginSpy.target = brief
            return brief
        }

        function beginButton(brief) {
            return findChild(brief, "beginButton")
        }

        function test_textIsTheFixedHeaderThenTheBody() {
            const brief = makeBrief(true)
            compare(brief.briefText, "NERATH SYSTEMS // VELMORA // v2.1\n\nRebuild the memories.")
            compare(brief.Accessible.name, brief.briefText)
        }

        function test_clickDuringTypingRevealsAllAndASecondClickDoesNothing() {
            const brief = makeBrief(false)
            verify(!brief.typewriter.isFullyRevealed)
            mouseClick(brief, 10, 10)
            verify(brief.typewriter.isFullyRevealed)
            compare(brief.typewriter.displayedText, brief.briefText)
            mouseClick(brief, 10, 10)
            verify(brief.typewriter.isFullyRevealed)
            compare(beginSpy.count, 0)
        }

        function test_beginPressedTwiceFiresOnceAfterTheFade() {
            const brief = makeBrief(false)
            const button = beginButton(brief)
            mouseClick(button)
            mouseClick(button)
            compare(beginSpy.count, 0)
            verify(brief.isDismissing)
            beginSpy.wait(TestWait.milliseconds)
            wait(50)
            compare(beginSpy.count, 1)
        }

        function test_reduceMotionShowsAllAndBeginsAtOnce() {
            const brief = makeBrief(true)
            verify(brief.typewriter.isFullyRevealed)
            mouseClick(beginButton(brief))
            compare(beginSpy.count, 1)
            verify(!brief.isDismissing)
        }
    }
}
