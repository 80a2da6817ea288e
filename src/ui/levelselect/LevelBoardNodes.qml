// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick3D
import Quorvane.UI

// The nodes of a chapter's level board: the orthographic camera, the lights
// and the sixteen slots. Each slot is a glass cube with rounded edges named
// after its slot ("level_1" ...), its level's thumbnail as one instanced
// node, and the dark overlay of a locked level. A light reaches only the
// nodes under its scope: the key lights the glass and the open levels'
// thumbnails, the glass light the glass alone; a locked level's thumbnail
// takes only the gray surroundings, which every part takes as ambient
// light and the glass reflects (its material works that out itself, as a
// light probe would cost a software renderer half a minute for every new
// view). The star badge and the lock are drawn over all of this by
// LevelBoardMarks.
Node {
    id: root

    required property LevelBoard board
    // The height of the view, which the camera's magnification frames.
    property real viewHeight: 600
    readonly property alias camera: camera
    // Whether the glass's far faces are drawn; off only to compare the look without them.
    property bool drawsFarGlass: true

    // The unit cube of the renderer is 100 units on a side.
    readonly property real modelUnit: 0.01

    // The see-through parts of a slot are drawn back to front by their
    // distance from the camera plus their bias, so these biases set the
    // order within a slot: the thumbnail, the glass's far faces, its near
    // faces, then the dark overlay.
    readonly property real thumbnailOrder: 30
    readonly property real farGlassOrder: 20
    readonly property real nearGlassOrder: 10
    readonly property real overlayOrder: 0

    BoardCamera {
        id: camera
        board: root.board
        viewHeight: root.viewHeight
    }

    // The gray surroundings as ambient light, and the ambient share of the
    // key lights. A light's ambient share scales with its brightness, so
    // these two shine at full brightness in black.
    DirectionalLight {
        scope: root
        color: "black"
        ambientColor: LevelBoardStyle.environmentColor
    }
    DirectionalLight {
        scope: keyLit
        color: "black"
        ambientColor: LevelBoardStyle.keyAmbientColor
    }
    Repeater3D {
        model: LevelBoardStyle.directionalLights

        delegate: DirectionalLight {
            required property var modelData

            position: modelData.position
            eulerRotation: modelData.eulerRotation
            brightness: modelData.brightness
            color: modelData.color
            scope: modelData.mask === LevelBoardStyle.keyLightsMask ? keyLit : glassLit
        }
    }

    ChamferedBoxGeometry {
        id: glassBox
        objectName: "glassBox"
        radius: LevelBoardStyle.chamferRadius
    }
    SlotGlassMaterial {
        id: farGlass
        objectName: "farGlass"
        cullMode: Material.FrontFaceCulling
    }
    SlotGlassMaterial {
        id: nearGlass
        objectName: "nearGlass"
        cullMode: Material.BackFaceCulling
    }

    PrincipledMaterial {
        id: thumbnailMaterial
        baseColor: "white"
        metalness: PictureStyle.cubeMetalness
        roughness: PictureStyle.cubeRoughness
        specularAmount: PictureStyle.cubeSpecularAmount
        opacity: PictureStyle.cubeOpacity
        cullMode: Material.NoCulling
        // Slightly see-through, yet each cube hides what lies behind it.
        depthDrawMode: Material.AlwaysDepthDraw
    }

    PrincipledMaterial {
        id: lockOverlayMaterial
        lighting: PrincipledMaterial.NoLighting
        baseColor: Qt.rgba(0, 0, 0, LevelBoardStyle.lockOverlayAlpha)
        alphaMode: PrincipledMaterial.Blend
        depthDrawMode: Material.NeverDepthDraw
    }

    component Thumbnail: BoardSlotFrame {
        id: thumbnailFrame

        required property int modelData
        board: root.board
        slotIndex: modelData

        Node {
            position: LevelBoardStyle.thumbnailOffset
            scale: Qt.vector3d(LevelBoardStyle.thumbnailScale, LevelBoardStyle.thumbnailScale,
                               LevelBoardStyle.thumbnailScale)

            Model {
                objectName: "inner_content"
                source: "#Cube"
                pickable: false
                // Without its table the plain cube would stand huge over
                // the board: draw nothing rather than that.
                visible: instancing !== null
                instancing: thumbnailFrame.slotData.thumbnail !== undefined ? thumbnailFrame.slotData.thumbnail : null
                depthBias: root.thumbnailOrder
                materials: thumbnailMaterial
            }
        }
    }

    Node {
        id: keyLit

        Node {
            id: glassLit

            Repeater3D {
                model: root.board.slotCount

                delegate: BoardSlotFrame {
                    id: glassFrame

                    required property int index
                    board: root.board
                    slotIndex: index

                    Model {
                        visible: root.drawsFarGlass
                        pickable: false
                        geometry: glassBox
                        depthBias: root.farGlassOrder
                        materials: farGlass
                    }
                    Model {
                        objectName: glassFrame.slotData.name !== undefined ? glassFrame.slotData.name : ""
                        pickable: true
                        geometry: glassBox
                        depthBias: root.nearGlassOrder
                        materials: nearGlass
                    }
                }
            }
        }

        Repeater3D {
            model: root.board.openSlots
            delegate: Thumbnail {}
        }
    }

    Repeater3D {
        model: root.board.lockedSlots
        delegate: Thumbnail {}
    }

    Repeater3D {
        model: root.board.lockedSlots

        delegate: BoardSlotFrame {
            required property int modelData
            board: root.board
            slotIndex: modelData

            // A hair larger than the glass, so a click on a locked slot
            // meets it first and picks nothing.
            Model {
                objectName: "lock_overlay"
                pickable: true
                source: "#Cube"
                scale: Qt.vector3d(1.002 * root.modelUnit, 1.002 * root.modelUnit, 1.002 * root.modelUnit)
                depthBias: root.overlayOrder
                materials: lockOverlayMaterial
            }
        }
    }
}
