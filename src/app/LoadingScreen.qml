// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The title screen: the cover, the game's title and one button that starts
// the game, or continues it (with the unfinished level's name beneath) once
// a level has been solved and a session waits. The title, then the button,
// are revealed shortly after the screen appears. The button only reports.
Item {
    id: root

    required property var texts
    property bool isFirstLaunch: true
    // The stored name of the latest unfinished level; empty when there is none.
    property string lastSessionLevelName: ""
    property bool reduceMotion: false
    // Set by the owner from the press until its answer is under way: the
    // button stays darkened meanwhile.
    property bool startTaken: false

    readonly property bool isContinuing: !isFirstLaunch && lastSessionLevelName !== ""
    // What a screen reader says for the button.
    readonly property string buttonAccessibleName: isContinuing ? "Continue playing " + lastSessionLevelName : "Start game"
    property bool showTitle: false
    property bool showButton: false

    signal loaded()

    objectName: "loadingScreen"

    // The staged reveal: title after half a second, button 0.7 s later.
    Component.onCompleted: {
        if (reduceMotion) {
            showTitle = true
            showButton = true
        } else {
            reveal.start()
        }
    }
    SequentialAnimation {
        id: reveal

        PauseAnimation { duration: 500 }
        ScriptAction { script: root.showTitle = true }
        PauseAnimation { duration: 700 }
        ScriptAction { script: root.showButton = true }
    }

    Image {
        objectName: "cover"
        anchors.fill: parent
        source: "qrc:/images/cover.png"
        fillMode: Image.PreserveAspectCrop
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.3; color: Qt.rgba(0, 0, 0, 0) }
            GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 1) }
        }
    }

    Image {
        objectName: "projectTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40 + (root.showTitle ? 0 : 12)
        width: Math.min(parent.width - 80, 720)
        height: Math.min(parent.height * 0.3, 220)
        source: "qrc:/images/project_title.png"
        fillMode: Image.PreserveAspectFit
        opacity: root.showTitle ? 1 : 0
        Behavior on opacity { enabled: !root.reduceMotion; NumberAnimation { duration: 600; easing.type: Easing.OutCubic } }
        Behavior on y { enabled: !root.reduceMotion; NumberAnimation { duration: 600; easing.type: Easing.OutCubic } }
    }

    GlassButtonStyle {
        id: button

        objectName: "startButton"
        variant: GlassButtonStyle.Standard
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 80
        opacity: root.showButton ? 1 : 0
        scale: root.showButton ? 1 : 0.9
        enabled: root.showButton
        taken: root.startTaken
        Behavior on opacity { enabled: !root.reduceMotion; NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }
        Behavior on scale { enabled: !root.reduceMotion; NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }

        Accessible.name: root.buttonAccessibleName
        Accessible.description: "Tap to begin"

        // The label stack is at least 180 wide inside the glass: the button
        // sizes itself from its content's implicit width, so the floor is
        // set there, and the captions are centred in what the button gives.
        contentItem: Item {
            id: labelBox

            // A saved name is the player's: it never widens the button past
            // the window's middle part.
            readonly property real widest: Math.max(180, root.width - 2 * 120)

            implicitWidth: Math.min(Math.max(180, label.implicitWidth), widest)
            implicitHeight: label.implicitHeight

            Column {
                id: label

                anchors.centerIn: parent
                width: parent.width
                spacing: 4

                Text {
                    objectName: "startButtonCaption"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.texts[root.isContinuing ? "start_screen_button_continue" : "start_screen_button_start"] ?? ""
                    textFormat: Text.PlainText
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    color: ThemeColor.primaryText
                }
                Text {
                    objectName: "startButtonLevelName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: root.isContinuing
                    width: Math.min(implicitWidth, labelBox.widest)
                    text: root.lastSessionLevelName
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.pixelSize: TextStyles.caption
                    color: ThemeColor.secondaryText
                }
            }
        }
        onClicked: root.loaded()
    }
}
