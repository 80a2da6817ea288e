// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The frame around the level screen. The navigation loads each level into
// the session as it opens (and again when play moves on to the next level
// in the same screen), so this shell only shows the screen and passes the
// completion texts and the story reports through. It is made once and kept
// hidden while another screen shows; each level opened hands it its screen.
Item {
    id: root

    required property GameScreenAdapter screen
    required property var texts
    property string completionPrimaryButtonLabelKey: "common_next_level"
    property var completionStoryFragmentIDs: []
    property bool reduceMotion: false
    // The window's modal layer, where the leave question shows.
    property Item questionHost: null
    // Whether something of the window lies over the level (see DesktopLayoutView).
    property bool covered: false
    // Whether the level screen shows; hidden, it is kept for the next level.
    property bool shown: true
    // Whether the level's value picker, modal over the whole window, is open.
    readonly property bool hasWindowModal: layout.isValuePickerOpen
    // Whether the level's panels, or its reward screen, are still coming
    // into place (see DesktopLayoutView).
    readonly property bool isArriving: layout.isArriving || layout.isRewardArriving

    signal storyFragmentSeen(string fragmentID)

    objectName: "gameShell"

    DesktopLayoutView {
        id: layout

        anchors.fill: parent
        screen: root.screen
        texts: root.texts
        completionPrimaryButtonLabelKey: root.completionPrimaryButtonLabelKey
        completionStoryFragmentIDs: root.completionStoryFragmentIDs
        reduceMotion: root.reduceMotion
        questionHost: root.questionHost
        covered: root.covered
        shown: root.shown
        onStoryFragmentSeen: fragmentID => root.storyFragmentSeen(fragmentID)
    }
}
