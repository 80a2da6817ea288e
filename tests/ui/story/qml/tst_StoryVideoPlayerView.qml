// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI

Item {
    id: host

    width: 800
    height: 600

    Component {
        id: playerComponent

        StoryVideoPlayerView {
            anchors.fill: parent
            texts: ({ videoplayer_skip: "Skip" })
        }
    }

    TestCase {
        name: "StoryVideoPlayerView"
        when: windowShown

        function test_aMissingVideoCompletesAtOnceAndStaysHidden() {
            const player = createTemporaryObject(playerComponent, host, { assetName: "no-such-video" })
            // Completed while being created: dismissed without ever showing.
            verify(player.playback.isDismissing)
            verify(!player.playback.isVisible)
            compare(player.opacity, 0)
        }

        function test_theSkipButtonShowsOnlyWhenAsked_data() {
            return [ { tag: "shown", show: true }, { tag: "hidden", show: false } ]
        }

        function test_theSkipButtonShowsOnlyWhenAsked(data) {
            const player = createTemporaryObject(playerComponent, host,
                                                 { assetName: "no-such-video", showSkipButton: data.show })
            compare(findChild(player, "skipButton").visible, data.show)
        }

        // The skip symbol is one of the game's own icons: no font has to
        // carry the glyph.
        function test_theSkipButtonShowsItsLabelAndTheGamesIcon() {
            const player = createTemporaryObject(playerComponent, host, { assetName: "no-such-video" })
            const button = findChild(player, "skipButton")
            const icon = findChild(button, "skipIcon")
            verify(icon)
            compare(icon.status, Image.Ready)
            verify(icon.width > 0 && icon.height > 0)
            compare(button.text, "Skip")
        }
    }
}
