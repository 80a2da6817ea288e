// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// What a level's screen draws, in miniature: its backdrop, a compare card
// with the picture view of `colors`, a glass panel, a notched block with a
// label and a block tree drawn through a picture of its own, as the canvas
// draws one, still and fading in. A software renderer compiles a shader for
// each way a thing is drawn, the first time it is: whether it is opaque or
// fading, into the window or into a layer, and even whether a texture's
// sides are powers of two. Drawn here for a frame or two while the player
// looks at the board (or, on a first launch, reads the mission brief), those
// shaders are ready when a level opens, instead of holding up its first
// frames. Nobody sees it: it is drawn far outside the window, which the
// renderer does all the same.
Item {
    id: root

    required property pictureGrid colors

    // Nothing here is for the player: no clicks, nothing for a screen reader.
    enabled: false
    Accessible.ignored: true

    // Its first frame compiles those shaders: the window keeps answering meanwhile.
    SlowFrameHold {
        window: root.Window.window
    }

    // Wholly opaque, as the level's panels stand once in, and half clear,
    // as they are while they fade in.
    Repeater {
        model: [1, 0.5]

        Miniature {
            required property real modelData

            width: root.width
            height: root.height
            opacity: modelData
            // A 3D view draws into a target of its own, whatever the
            // opacity it is shown at: one is enough, and each holds a
            // renderer of its own.
            showsPicture: modelData === 1
            // Far outside the window, even if the board slides a page's
            // width meanwhile: the renderer draws what lies outside all the
            // same, unless it is clipped away.
            x: -root.mapToItem(null, 0, 0).x - 4000
        }
    }

    component Miniature: Item {
        id: miniature

        property bool showsPicture: true

        BackdropPicture {
            anchors.fill: parent
            topColor: "black"
            bottomColor: "black"
            source: "qrc:/game-bg.png"
        }

        GlassPanel {
            anchors.fill: parent

            BlockBody {
                width: miniature.width
                height: miniature.height
                shape: "puzzleLeft"
                color: ThemeColor.hint
                flattened: true

                BlockFaceLabel {
                    text: "x"
                }
            }

            // A block tree as the canvas draws it, a texel for each pixel,
            // and as it fades in.
            Repeater {
                model: [1, 0.5]

                ShaderEffectSource {
                    required property real modelData

                    anchors.fill: parent
                    opacity: modelData
                    sourceItem: tree
                    hideSource: true
                    smooth: false
                }
            }

            Item {
                id: tree

                width: miniature.width
                height: miniature.height

                // The shared shadow, a picture of the atlas, as it is and faded.
                Repeater {
                    model: [1, 0.5]

                    BorderImage {
                        required property real modelData
                        readonly property var shadow: BlockShadowImages.shadow(2, tree.width, tree.height)

                        anchors.fill: parent
                        opacity: modelData
                        source: shadow.source
                        border.left: shadow.border
                        border.top: shadow.border
                        border.right: shadow.border
                        border.bottom: shadow.border
                    }
                }

                BlockBody {
                    anchors.fill: parent
                    color: ThemeColor.hint

                    // A swatch, as BlockColorSwatch draws one.
                    Rectangle {
                        width: tree.width / 2
                        height: tree.height / 2
                        radius: 8
                        color: "red"
                        border.color: ThemeColor.textOnMaterial
                        border.width: 2
                    }

                    BlockFaceLabel {
                        text: "x"
                    }
                }

                Rectangle {
                    width: 3
                    height: 3
                    color: "black"
                }
            }
        }

        // The level's own card and picture view, cubes, wireframes,
        // axis gizmo and letters, as the Result card shows them: beside the
        // glass, as the level's cards, kept clear of its corners, are drawn
        // into the window, not into the glass's layer. Clipped to the
        // miniature, as the glass clips what it holds.
        Item {
            anchors.fill: parent
            clip: true

            ComparePictureCard {
                id: card

                width: miniature.width
                pictureHeight: miniature.height
                title: "x"

                Loader {
                    anchors.fill: parent
                    sourceComponent: miniature.showsPicture ? picture : pictureTexture
                }

                Component {
                    id: picture

                    DDDCubeView {
                        colors: root.colors
                        enableIdleWhenEmpty: true
                        cornerRadius: card.cornerRadius
                    }
                }

                // What the card draws of a picture view: a smooth texture.
                Component {
                    id: pictureTexture

                    ShaderEffectSource {
                        sourceItem: tree
                    }
                }
            }
        }
    }
}
