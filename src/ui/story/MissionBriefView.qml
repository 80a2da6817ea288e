// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import Quorvane.UI

// The second start-up overlay: a black terminal on which the mission brief
// types itself out behind a blinking block cursor, and a button to begin.
// A click anywhere shows the whole text at once. `begin` fires once, after
// the content has faded out (at once with reduce motion).
Item {
    id: root

    // The localizer's texts by key string.
    required property var texts
    property bool reduceMotion: false

    signal begin()

    readonly property color terminalGreen: Qt.rgba(44 / 255, 1.0, 111 / 255, 1)
    // The header is the system's own line and is never translated.
    readonly property string briefText: "NERATH SYSTEMS // VELMORA // v2.1\n\n" + (texts.mission_brief_body ?? "")
    readonly property alias typewriter: typing

    property bool isVisible: false
    property bool isDismissing: false

    function handleTap() {
        if (!typing.isFullyRevealed)
            typing.revealAll()
    }

    function pressBegin() {
        if (isDismissing)
            return
        if (reduceMotion) {
            root.begin()
            return
        }
        isDismissing = true
        beginDelay.start()
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: briefText

    TypewriterReveal {
        id: typing

        text: root.briefText
        startDelay: 0.4
        characterInterval: 0.025
    }

    Timer {
        id: beginDelay

        interval: 1000
        onTriggered: root.begin()
    }

    Component.onCompleted: {
        isVisible = true
        typing.start(reduceMotion)
    }
    Component.onDestruction: typing.stop()

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.handleTap()
    }

    Column {
        id: content

        anchors.fill: parent
        anchors.topMargin: 60
        anchors.bottomMargin: 60
        spacing: 32
        opacity: root.isDismissing ? 0 : (root.isVisible ? 1 : 0)
        transform: Translate {
            y: root.isVisible && !root.isDismissing ? 0 : 12
            Behavior on y {
                enabled: !root.reduceMotion
                NumberAnimation { duration: 1000; easing.type: Easing.InOutQuad }
            }
        }

        Behavior on opacity {
            enabled: !root.reduceMotion
            NumberAnimation { duration: 1000; easing.type: Easing.InOutQuad }
        }

        Text {
            id: line

            width: parent.width - 64
            x: 32
            height: parent.height - beginButton.height - parent.spacing
            // The cursor rides at the end of the shown text.
            text: typing.displayedText
                  + (typing.isFullyRevealed ? "" : (typing.cursorVisible ? "\u2588" : "\u2007"))
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: root.terminalGreen
            font.family: "monospace"
            font.pixelSize: 27
            lineHeightMode: Text.FixedHeight
            lineHeight: font.pixelSize * 1.2 + 8
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignTop
        }

        GlassButtonStyle {
            id: beginButton

            objectName: "beginButton"

            anchors.horizontalCenter: parent.horizontalCenter
            variant: GlassButtonStyle.Standard
            text: root.texts.mission_brief_button ?? ""
            font.family: "monospace"
            font.pixelSize: 27
            // The terminal green replaces the style's text colour.
            contentItem: Text {
                text: beginButton.text
                textFormat: Text.PlainText
                font: beginButton.font
                color: root.terminalGreen
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            Accessible.name: text
            Accessible.description: root.texts.mission_brief_button_hint ?? ""
            onClicked: root.pressBegin()
        }
    }
}
