// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The score keeper's access point over the whole window: the button in the
// top trailing corner while the score service shows it, and the scores panel
// it opens. Hidden, it is not there at all, so it takes no click; it closes
// its panel when it hides. Lays out nothing else: the screens beneath keep
// the corner free.
Item {
    id: root

    // The localizer's texts by key string.
    required property var texts
    // None when the score service is off: then nothing shows.
    property ScoreKeeper keeper: null
    readonly property bool shown: root.keeper !== null && root.keeper.isAccessPointActive
    property bool panelOpen: false
    // Whether a question of the screen beneath lies over the button: it is
    // then drawn as it was, under the question's dimming, and takes nothing.
    property bool covered: false

    // Room the button takes from the corner, for screens that keep it free.
    readonly property real reservedWidth: button.width + button.anchors.rightMargin
    // Where the button's middle sits: level with the level screen's toolbar,
    // and in the same place over every other screen, as a corner fixture.
    readonly property real buttonCenterY: 30

    onShownChanged: if (!shown) panelOpen = false

    AccessPointButton {
        id: button

        anchors.right: parent.right
        anchors.rightMargin: 16
        y: root.buttonCenterY - height / 2
        visible: root.shown && !buttonPicture.hidesItem
        texts: root.texts
        onClicked: root.panelOpen = true
    }
    // Under its own panel, as the screens are: drawn as it was, its shadow
    // with it, and hidden. Made only while covered: a picture keeps its
    // texture and a renderer of its own for as long as it exists.
    Loader {
        id: buttonPicture

        readonly property real shadowRoom: 12
        readonly property bool covered: (root.panelOpen || root.covered) && root.shown
        readonly property bool hidesItem: item !== null && item.hidesItem

        x: button.x - shadowRoom
        y: button.y - shadowRoom
        width: button.width + 2 * shadowRoom
        height: button.height + 2 * shadowRoom
        active: covered
        sourceComponent: CoveredPicture {
            sourceRect: Qt.rect(-buttonPicture.shadowRoom, -buttonPicture.shadowRoom, width, height)
            covering: button
            covered: buttonPicture.covered
        }
    }

    Loader {
        objectName: "scoresPanelLoader"
        anchors.fill: parent
        active: root.panelOpen
        sourceComponent: ScoresPanel {
            texts: root.texts
            times: root.keeper ? root.keeper.times : []
            achievements: root.keeper ? root.keeper.achievements : []
            onClosed: {
                root.panelOpen = false
                button.forceActiveFocus()
            }
        }
    }
}
