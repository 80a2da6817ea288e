// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Quorvane.UI
import Quorvane.App

// The game's one window. The application hands it the window's navigation
// and the process-wide objects; without them (a test host) it stays empty.
// Its loader shows it once it has fitted the size below to the screen.
Window {
    id: root

    property RootNavigationAdapter navigation: null
    property LocalizedResource localizer: null
    property AppLocaleStore localeStore: null
    property DesktopMotionPreference motionPreference: null
    property QtObject musicPlayer: null
    // The local score keeper behind the access point; none when scores are off.
    property ScoreKeeper scoreKeeper: null

    width: 1280
    height: 800
    minimumWidth: 1024
    minimumHeight: 700
    visible: false
    title: "Quorvane"
    color: "#0b0d12"

    // Closing never drops the player's work without a word: the navigation
    // may ask first, and closes the window itself once answered.
    onClosing: close => {
        if (root.navigation !== null && !root.navigation.requestClose())
            close.accepted = false
    }
    Connections {
        target: root.navigation
        function onCloseApproved() { root.close() }
    }

    // The screens, and over them the pickers' popups (Qt's overlay): both
    // lie under the modal layer while it shows, drawn as they were and
    // hidden, so that only the layer is offered to a screen reader.
    Item {
        id: screens

        anchors.fill: parent
        visible: !screensPicture.hidesItem

        Loader {
            id: content

            objectName: "contentLoader"
            anchors.fill: parent
            active: root.navigation !== null && root.localizer !== null
            sourceComponent: ContentView {
                navigation: root.navigation
                texts: root.localizer.texts
                localeStore: root.localeStore
                reduceMotion: root.motionPreference !== null && root.motionPreference.reduceMotion
                musicPlayer: root.musicPlayer
                scoreKeeper: root.scoreKeeper
                questionHost: modalLayer.item !== null ? modalLayer.item.questionHost : null
                underModalLayer: screensPicture.covered
            }
        }
    }

    CoveredPicture {
        id: screensPicture

        objectName: "screensPicture"
        anchors.fill: parent
        z: popupsPicture.z - 1
        covering: screens
        covered: modalLayer.item !== null && modalLayer.item.isShowing
        coveringArrives: content.item !== null && content.item.isArriving
    }
    CoveredPicture {
        id: popupsPicture

        anchors.fill: parent
        // Above Qt's overlay of popups, under the modal layer.
        z: 1500000
        covering: screens.Overlay.overlay
        covered: screensPicture.covered
    }
    Binding {
        target: screens.Overlay.overlay
        property: "visible"
        value: false
        when: popupsPicture.hidesItem
        restoreMode: Binding.RestoreBindingOrValue
    }

    Loader {
        id: modalLayer

        anchors.fill: parent
        z: 2000000
        active: root.navigation !== null && root.localizer !== null
        sourceComponent: WindowModalLayer {
            navigation: root.navigation
            texts: root.localizer.texts
        }
    }
    // Each question and notice of the layer takes the keyboard; answered,
    // it goes back to the control or panel that had it.
    FocusReturn {
        layers: [modalLayer]
        showing: screensPicture.covered
    }
}
