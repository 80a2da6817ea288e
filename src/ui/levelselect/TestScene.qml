// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick3D
import Quorvane.UI

// Shows a chapter's level board and turns a click on a slot into its level:
// the id, the name in the current language and the target picture. A click
// on a locked slot meets its dark overlay first and picks nothing, as does a
// click beside the cubes. Without a board it shows nothing. While it does
// not run (isVisible false) it keeps showing the board as last drawn and
// picks nothing, so a page sliding out never leaves a hole.
Item {
    id: root

    property LevelBoard builtScene: null
    property bool isVisible: false
    // False while the page lies outside the pager and is not about to come
    // in: its 3D views, once made, are hidden then and kept for its next
    // turn, since every view made and destroyed leaves draw data behind in
    // the renderer.
    property bool inView: true
    // False until its owner lets the 3D views come: until then the page
    // shows nothing of the board.
    property bool mayShowViews: true
    // The localizer's texts by key string; a level's name is looked up at the click.
    required property var texts

    // True once the board has been drawn in a swapped frame, at its full
    // size: until then its page shows no tiles.
    readonly property bool hasDrawnBoard: boardViews.item !== null && boardViews.item.drawn && boardViews.drawnAtSize
    // True once, besides, its warm-up has been drawn and has gone: nothing
    // slow to draw for the first time is left, so what moves over the board
    // from now on is seen moving.
    readonly property bool isWarm: boardViews.item !== null && boardViews.item.warm && boardViews.drawnAtSize
    // True while views are made and hold render targets of the board's
    // size: shown, or hidden before their small frame was drawn.
    readonly property bool holdsTargets: boardViews.item !== null && boardViews.shown
                                         && (boardViews.fullSize || !boardViews.drawnAtSize)

    signal tapNode(string levelID, string levelName, pictureGrid imageData)

    // A board whose views are on their way has nothing to click yet.
    enabled: boardViews.item !== null || !root.wantsViews
    readonly property bool wantsViews: root.builtScene !== null && (root.inView || boardViews.item !== null)

    function handleTap(nodeName) {
        if (!root.builtScene)
            return
        const level = root.builtScene.levelAtNode(nodeName, root.texts)
        if (level.levelID !== undefined)
            root.tapNode(level.levelID, level.levelName, level.imageData)
    }

    RetiringLoader {
        id: boardViews

        // A view's render targets (the board's supersampled, the marks'
        // half-float, the bloom's layers) are sized from the item at its
        // next frame, and a hidden view keeps them: views about to be
        // hidden first draw a few frames this small, all but nothing, and
        // get their size back before they are shown again.
        readonly property bool fullSize: root.inView
        readonly property bool drawnAtSize: atSize.settled

        objectName: "boardViews"
        width: fullSize ? root.width : 2
        height: fullSize ? root.height : 2
        shown: root.wantsViews && root.mayShowViews
        visible: shown && (fullSize || !drawnAtSize)
        enabled: root.isVisible && fullSize
        onFullSizeChanged: {
            atSize.restart()
            if (Window.window)
                Window.window.update()
        }
        // Nothing is let go with the views kept, but the slide's frames
        // leave much freed memory in the allocator's arenas: it goes back
        // to the system once the page has slid out.
        onVisibleChanged: {
            if (!visible && item !== null)
                HeapReturn.afterFrames(Window.window)
        }

        // Frames drawn since the size last changed.
        FrameSwapLatch {
            id: atSize
            window: boardViews.Window.window
            armed: boardViews.item !== null && boardViews.visible
            frames: 3
            asksForFrames: true
        }

        sourceComponent: Item {
            // The frame that synchronises new 3D views asks for another at
            // once, and only that one shows what they drew.
            readonly property bool drawn: boardShown.settled
            readonly property bool warm: boardDrawn.settled && warmUpDrawn.settled

            // A level screen's look in miniature (one of the chapter's
            // pictures among it), drawn tiny where nobody sees it for the
            // board's first frames, then taken away: the renderer compiles
            // its shaders while the player looks at the board, not while a
            // level opens.
            // The board's first frames are asked for until it is shown,
            // since the screen may wait, out of sight, for it to be drawn.
            FrameSwapLatch {
                id: boardDrawn
                window: screenWarmUp.Window.window
                asksForFrames: true
            }
            FrameSwapLatch {
                id: boardShown
                window: screenWarmUp.Window.window
                armed: boardDrawn.settled
                asksForFrames: true
            }
            // The board's first frame compiles its shaders: the window keeps
            // answering meanwhile.
            SlowFrameHold {
                window: screenWarmUp.Window.window
            }

            RetiringLoader {
                id: screenWarmUp
                objectName: "screenWarmUp"
                // Sides that are not powers of two, as the level's are.
                width: 17
                height: 13
                // Only once the board's own first frame is drawn: the two
                // scenes are synchronised, and their shaders compiled, in
                // frames of their own.
                shown: boardDrawn.settled && !warmUpDrawn.settled

                sourceComponent: LevelScreenWarmUp {
                    colors: root.builtScene.levelAtNode("level_" + root.builtScene.slotCount, root.texts).imageData
                }

                // Frames swapped with the miniature in them; a board not yet
                // shown draws nothing at all. Until they are drawn it asks
                // for them: a board waits for its warm-up to be done before
                // it slides in.
                FrameSwapLatch {
                    id: warmUpDrawn
                    window: screenWarmUp.Window.window
                    armed: screenWarmUp.shown && screenWarmUp.item !== null && screenWarmUp.visible
                    frames: 3
                    asksForFrames: true
                }
            }

            TransparentSceneView {
                id: boardView
                objectName: "levelBoardView"
                anchors.fill: parent
                scene: boardNodes
                camera: boardNodes.camera
                allowsCameraControl: false
                allowsScrollZoom: true
                // Supersampled: a software renderer holds each sample of
                // four-fold multisampling for the whole view (about 70 MiB
                // here), and draws two samples as one.
                antialiasingMode: SceneEnvironment.SSAA
                antialiasingQuality: SceneEnvironment.Medium
                handlesTaps: true
                onTapNode: (node) => root.handleTap(node.objectName)

                LevelBoardNodes {
                    id: boardNodes
                    objectName: "levelBoardNodes"
                    board: root.builtScene
                    viewHeight: root.height
                }
            }

            // The badges and locks, over the board in their own view:
            // drawn last and through the cubes, and deaf to clicks, which
            // go to the board beneath. Declared before their view, so that
            // they are destroyed while its scene manager still stands.
            LevelBoardMarks {
                id: marks
                objectName: "levelBoardMarkNodes"
                board: root.builtScene
                viewHeight: root.height
            }

            View3D {
                id: marksView
                objectName: "levelBoardMarks"
                anchors.fill: parent
                enabled: false
                importScene: marks
                camera: marks.camera
                // In floating point, so that the bloom reads how far the
                // star's light goes beyond white.
                renderFormat: ShaderEffectSource.RGBA16F
                // Drawn with the bloom's light, so the star's light beyond
                // white stays gold where the screen would clip it to yellow.
                layer.enabled: boardBloom.blooms
                layer.format: ShaderEffectSource.RGBA16F
                layer.effect: BloomedLayer {
                    light: boardBloom.light
                }
                environment: SceneEnvironment {
                    backgroundMode: SceneEnvironment.Transparent
                    clearColor: "transparent"
                    depthTestEnabled: false
                    // The marks are pictures on flat squares, smoothed by their
                    // own texture filtering; samples would only cost memory.
                    antialiasingMode: SceneEnvironment.NoAA
                }
            }

            // The camera's bloom over both views: the star badges and the
            // glass's lit rims spill light around them. The marks' view adds
            // it as it draws itself.
            Bloom {
                id: boardBloom
                objectName: "boardBloom"
                anchors.fill: parent
                source: boardView.view
                overlay: marksView
                backdrop: LevelBoardStyle.backdropColor
                threshold: root.builtScene.bloomThreshold
                radius: root.builtScene.bloomBlurRadius
                intensity: root.builtScene.bloomIntensity
            }
        }
    }
}
