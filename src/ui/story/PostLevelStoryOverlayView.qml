// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The story after a solved level: the reward screen of the level's
// narrative, then each unseen fragment, then nothing until the owner removes
// the overlay. Reports every fragment the player moves on from, before the
// end of the flow, and the end exactly once.
Item {
    id: root

    // The localizer's texts by key string.
    required property var texts
    required property string levelID
    // The level's unseen fragments, by identifier; read when the overlay is made.
    property var fragmentIDs: []
    property string statusMessage: ""
    property string primaryButtonLabelKey: "common_next_level"
    property bool reduceMotion: false
    // Where the solved picture lies on the game screen, in window
    // coordinates; undefined when unknown. The reward's swarm starts there.
    property var sourceImageFrame: undefined
    // Whether the keyboard's default action is the reward's now: not while
    // something of the window lies over the story.
    property bool takesKeys: true

    signal complete()
    signal backToLevels()
    signal replay()
    signal fragmentSeen(string fragmentID)

    readonly property alias flow: storyFlow
    // Whether the reward screen is still coming into view: fading in, or
    // revealing its parts. A picture of it taken meanwhile would keep it
    // halfway.
    readonly property bool isArriving: rewardLoader.shown
                                       && (rewardLoader.opacity < 1 || rewardLoader.item === null
                                           || rewardLoader.item.isArriving)
    readonly property alias narrative: levelNarrative

    PostLevelStoryFlow {
        id: storyFlow

        Component.onCompleted: fragmentIDs = root.fragmentIDs
        onFragmentSeen: fragmentID => root.fragmentSeen(fragmentID)
        onCompleted: root.complete()
    }

    LevelNarrativeAdapter {
        id: levelNarrative

        levelID: root.levelID
    }

    NarrativeBackdrop {
        anchors.fill: parent
        narrativeBackground: ChapterTheme.theme(levelNarrative.chapter).narrativeBackground
        opacity: storyFlow.showCrossfadeBackground ? 1 : 0
        Behavior on opacity {
            enabled: !root.reduceMotion
            NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
        }
    }

    // A stage fades in and takes the keyboard, for its default action on
    // Return; not from a notice or panel lying over the story, whose button
    // the keyboard is on.
    component StageLoader: RetiringLoader {
        width: root.width
        height: root.height
        opacity: 0
        onLoaded: {
            if (root.takesKeys)
                item.forceActiveFocus()
        }
        Component.onCompleted: opacity = 1
        Behavior on opacity {
            enabled: !root.reduceMotion
            NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
        }
    }

    // A reward loaded while something lay over the story takes the keyboard
    // once that is gone, unless the keyboard went somewhere meanwhile.
    onTakesKeysChanged: Qt.callLater(() => {
        const focused = root.Window.activeFocusItem
        if (root.takesKeys && rewardLoader.item && (focused === null || focused === root.Window.contentItem))
            rewardLoader.item.forceActiveFocus()
    })

    // The reward's swarm is a 3D view, so the reward is not one of the
    // delegates below, which go at once: it retires after a frame drawn
    // without it.
    StageLoader {
        id: rewardLoader

        objectName: "rewardStage"
        shown: storyFlow.stageKind === "reward"
        sourceComponent: rewardStage
    }

    // One delegate per later stage, so that a new stage replaces the view
    // instead of updating it.
    Repeater {
        model: [storyFlow.stageID]

        delegate: StageLoader {
            shown: true
            sourceComponent: storyFlow.stageKind === "fragment" ? fragmentStage
                             : storyFlow.stageKind === "video" ? videoStage
                             : storyFlow.stageKind === "invalid" ? invalidStage
                             : null
        }
    }

    Component {
        id: rewardStage

        LevelNarrativeOverlayView {
            texts: root.texts
            levelID: root.levelID
            statusMessage: root.statusMessage
            primaryButtonLabelKey: root.primaryButtonLabelKey
            dismissBeforePrimaryAction: storyFlow.dismissBeforeContinue
            reduceMotion: root.reduceMotion
            sourceImageFrame: root.sourceImageFrame
            takesKeys: root.takesKeys && storyFlow.stageKind === "reward"
            onPrimaryAction: storyFlow.continueFromReward()
            onBackToLevels: {
                storyFlow.leaveReward()
                root.backToLevels()
            }
            onReplay: {
                storyFlow.leaveReward()
                root.replay()
            }
        }
    }

    Component {
        id: fragmentStage

        StoryFragmentView {
            texts: root.texts
            textKey: storyFlow.fragmentTextKey
            typeLabelKey: storyFlow.fragmentTypeLabelKey
            fontStyle: storyFlow.fragmentFontStyle
            presentationMode: "sequence"
            primaryButtonLabelKey: "common_continue"
            reduceMotion: root.reduceMotion
            onNextLevel: storyFlow.advanceFragment()
            onBackToLevels: root.backToLevels()
        }
    }

    Component {
        id: invalidStage

        Item {
            Component.onCompleted: storyFlow.completeFlow()
        }
    }

    Component {
        id: videoStage

        StoryVideoPlayerView {
            assetName: storyFlow.fragmentVideoAssetName
            texts: root.texts
            showSkipButton: true
            reduceMotion: root.reduceMotion
            onComplete: storyFlow.advanceFragment()
        }
    }
}
