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
    // The text and the button glow alike: a tight bright halo in a wide faint one.
    readonly property var textGlows: [{ radius: 6, opacity: 0.9 }, { radius: 14, opacity: 0.45 }]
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

        // The typewriter line takes the room the button leaves; its glow
        // covers only the lines typed so far. The cursor glows apart, with
        // the tight halo alone.
        Item {
            width: parent.width
            height: parent.height - beginButtonGlow.height - parent.spacing

            Glow {
                id: textGlow

                x: 32
                width: parent.width - 64
                height: Math.min(parent.height, line.contentHeight)
                color: root.terminalGreen
                glows: root.textGlows

                Text {
                    id: line

                    objectName: "briefText"

                    width: parent.width
                    height: parent.height
                    text: typing.displayedText + (typing.isFullyRevealed ? "" : "\u2007")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: root.terminalGreen
                    font.family: FontFamilies.monospace
                    font.pixelSize: 27
                    lineHeightMode: Text.FixedHeight
                    lineHeight: font.pixelSize * 1.2 + 8
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignTop
                }
            }

            // The shown text laid out again, never drawn, to find where it
            // ends: the cursor stands over the blank of its width that ends
            // the line's text, so that the lines break as they will with
            // the cursor there.
            Text {
                id: placement

                property point cursorPoint: Qt.point(0, 0)

                x: textGlow.x
                width: line.width
                opacity: 0
                text: line.text
                textFormat: line.textFormat
                wrapMode: line.wrapMode
                font: line.font
                lineHeightMode: line.lineHeightMode
                lineHeight: line.lineHeight
                onLineLaidOut: (laidOut) => {
                    if (laidOut.isLast)
                        cursorPoint = Qt.point(laidOut.x + laidOut.implicitWidth - cursor.implicitWidth, laidOut.y)
                }
            }

            Glow {
                objectName: "briefCursor"

                x: textGlow.x + placement.cursorPoint.x
                y: textGlow.y + placement.cursorPoint.y
                width: cursor.implicitWidth
                height: cursor.implicitHeight
                visible: !typing.isFullyRevealed
                opacity: typing.cursorVisible ? 1 : 0
                color: root.terminalGreen
                glows: [root.textGlows[0]]

                Text {
                    id: cursor

                    objectName: "briefCursorGlyph"
                    text: "\u2588"
                    textFormat: Text.PlainText
                    color: root.terminalGreen
                    font: line.font
                    lineHeightMode: line.lineHeightMode
                    lineHeight: line.lineHeight
                    verticalAlignment: Text.AlignTop
                }
            }
        }

        Glow {
            id: beginButtonGlow

            anchors.horizontalCenter: parent.horizontalCenter
            width: beginButton.width
            height: beginButton.height
            color: root.terminalGreen
            glows: root.textGlows

            GlassButtonStyle {
                id: beginButton

                objectName: "beginButton"

                variant: GlassButtonStyle.Standard
                text: root.texts.mission_brief_button ?? ""
                font.family: FontFamilies.monospace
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
}
