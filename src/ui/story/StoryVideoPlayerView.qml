// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtMultimedia
import Quorvane.UI

// A story video over the whole window, letterboxed on black, with an
// optional skip button in the top trailing corner. `complete` fires once
// when the video is over: played out, skipped, not found or unplayable.
// The owner removes the view then; removed earlier, it reports nothing.
Item {
    id: root

    required property string assetName
    // The localizer's texts by key string.
    required property var texts
    property bool showSkipButton: true
    property bool reduceMotion: false

    signal complete()

    readonly property alias playback: videoPlayback

    opacity: videoPlayback.isVisible ? 1 : 0
    Behavior on opacity {
        enabled: !root.reduceMotion
        NumberAnimation { duration: 400; easing.type: videoPlayback.isVisible ? Easing.InQuad : Easing.OutQuad }
    }

    Accessible.role: Accessible.Grouping
    Accessible.name: "Story video playback"

    StoryVideoPlayback {
        id: videoPlayback

        assetName: root.assetName
        reduceMotion: root.reduceMotion
        videoOutput: output
        onCompleted: root.complete()
    }

    Component.onCompleted: videoPlayback.start()
    Component.onDestruction: videoPlayback.stop()

    // While the view shows, the interface thread never begins a frame while
    // the render thread draws one: the video's first frames compile shaders,
    // for seconds in a software renderer on a first launch, and an
    // interface thread waiting on them answers nothing, the video's sink
    // included, which gives up for good after a second without an answer.
    SlowFrameHold {
        window: root.Window.window
        everyFrame: true
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    VideoOutput {
        id: output

        objectName: "storyVideoOutput"

        anchors.fill: parent
        visible: videoPlayback.hasPlayer
        fillMode: VideoOutput.PreserveAspectFit
        Accessible.name: "Story video: " + root.assetName
    }

    StoryButton {
        id: skipButton

        objectName: "skipButton"
        visible: root.showSkipButton
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 24
        leftPadding: 16
        rightPadding: 16
        topPadding: 8
        bottomPadding: 8
        text: root.texts.videoplayer_skip ?? ""
        textColor: ThemeColor.textOnMaterial
        contentItem: Row {
            spacing: 6

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: skipButton.text
                textFormat: Text.PlainText
                font.pixelSize: TextStyles.callout
                font.weight: Font.Medium
                color: skipButton.textColor
            }
            SymbolIcon {
                objectName: "skipIcon"
                anchors.verticalCenter: parent.verticalCenter
                symbol: "forward.fill"
                size: TextStyles.caption
                color: skipButton.textColor
            }
        }
        // Frosted glass: the video beneath blurred, under a thin tint; the
        // tint alone is denser where nothing can be blurred.
        background: Item {
            BackdropBlur {
                id: frost

                anchors.fill: parent
                backdrop: output
                cornerRadius: height / 2
            }
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: Qt.rgba(ThemeColor.surfaceElevated.r, ThemeColor.surfaceElevated.g,
                               ThemeColor.surfaceElevated.b, frost.blurs ? 0.35 : 0.6)
            }
        }
        Accessible.name: "Skip video"
        Accessible.description: "Skips the story video and continues"
        onClicked: videoPlayback.finish()
    }
}
