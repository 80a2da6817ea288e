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
        id: tutorialComponent

        TutorialOverlayView {
            anchors.fill: parent
            levelID: "ch2-l01"
            texts: ({ tutorial_title: "TUTORIAL", tutorial_navigation_back: "Back", tutorial_navigation_next: "Next",
                      tutorial_navigation_start: "Start", tutorial_ch2_l01_p1: "One", tutorial_ch2_l01_p2: "Two",
                      tutorial_ch2_l01_p3: "Three", tutorial_ch2_l01_p4: "Four" })
        }
    }

    // The game has every picture its tutorials name, so a missing one is
    // shown through the picture block alone.
    Component {
        id: imageComponent

        TutorialImageBlock {
            reveal: TutorialPageReveal {}
        }
    }

    SignalSpy { id: dismissedSpy; signalName: "dismissed" }

    TestCase {
        name: "TutorialOverlayView"
        when: windowShown

        function makeTutorial(reduceMotion) {
            const tutorial = createTemporaryObject(tutorialComponent, host, { reduceMotion: reduceMotion })
            dismissedSpy.clear()
            dismissedSpy.target = tutorial
            return tutorial
        }

        function test_buttonsFollowThePage() {
            const tutorial = makeTutorial(true)
            verify(!findChild(tutorial, "backButton").visible)
            compare(findChild(tutorial, "nextButton").Accessible.description, "Go to tutorial page 2")
            compare(findChild(tutorial, "pageCounter").text, "1/4")

            mouseClick(findChild(tutorial, "nextButton"))
            mouseClick(findChild(tutorial, "nextButton"))
            compare(tutorial.reveal.currentPageIndex, 2)
            compare(findChild(tutorial, "backButton").Accessible.description, "Go to tutorial page 2")
            mouseClick(findChild(tutorial, "backButton"))
            compare(findChild(tutorial, "pageCounter").text, "2/4")
            compare(tutorial.pageLabel, "Tutorial page 2 of 4")

            mouseClick(findChild(tutorial, "nextButton"))
            mouseClick(findChild(tutorial, "nextButton"))
            const start = findChild(tutorial, "startButton")
            compare(start.Accessible.description, "Dismiss tutorial and begin playing")
            mouseClick(start)
            compare(dismissedSpy.count, 1)
        }

        function test_aMissingIllustrationShowsItsName_data() {
            return [
                { tag: "missing", name: "tutorial/no_such_picture", source: "", placeholder: true },
                { tag: "present", name: "tutorial/ch2_lvl1", source: "qrc:/tutorial/ch2_lvl1.png", placeholder: false },
            ]
        }

        function test_aMissingIllustrationShowsItsName(data) {
            const image = createTemporaryObject(imageComponent, host,
                                                { block: { name: data.name, source: data.source, small: false } })
            const placeholder = findChild(image, "placeholder")
            tryVerify(() => placeholder.visible === data.placeholder, TestWait.milliseconds)
            if (data.placeholder)
                verify(findChild(placeholder, "placeholderName").text === data.name)
        }

        function test_clicksRevealThenTurnThePages() {
            const tutorial = makeTutorial(false)
            verify(!tutorial.reveal.isPageFullyRevealed)
            mouseClick(tutorial, 500, 300)
            verify(tutorial.reveal.isPageFullyRevealed)
            mouseClick(tutorial, 500, 300)
            compare(tutorial.reveal.currentPageIndex, 1)
        }
    }
}
