// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick3D
import Quorvane.UI

// The nodes of a chapter's level board: the orthographic camera, the lights
// and the sixteen slots. Each slot is a glass cube named after its slot
// ("level_1" ...), its level's thumbnail as one instanced node, and the star
// badge, dark overlay and lock that its state shows. A light reaches only the
// nodes under its scope: the key lights the glass and the open levels'
// thumbnails, the glass light the glass alone; a locked level's thumbnail
// takes only the surroundings' gray.
Node {
    id: root

    required property LevelBoard board
    // The height of the view, which the camera's magnification frames.
    property real viewHeight: 600
    readonly property alias camera: camera

    // The unit cube and square of the renderer are 100 units on a side.
    readonly property real modelUnit: 0.01

    OrthographicCamera {
        id: camera

        // Before the view has a size any positive value will do.
        readonly property real magnification: root.viewHeight > 0 ? root.viewHeight / (2 * root.board.orthographicScale) : 1

        position: Qt.vector3d(0, 0, root.board.cameraDistance)
        clipNear: root.board.clipNear
        clipFar: root.board.clipFar
        horizontalMagnification: magnification
        verticalMagnification: magnification
    }

    // The surroundings: a uniform gray that every surface of the board
    // reflects. A light's ambient share scales with its brightness, so these
    // two shine at full brightness in black.
    DirectionalLight {
        scope: root
        color: "black"
        ambientColor: LevelBoardStyle.environmentColor
    }
    // The ambient share of the key lights.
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

    PrincipledMaterial {
        id: glassMaterial
        baseColor: Qt.rgba(1, 1, 1, LevelBoardStyle.glassDiffuseAlpha)
        opacity: LevelBoardStyle.glassOpacity
        metalness: 0
        roughness: LevelBoardStyle.glassRoughness
        specularAmount: LevelBoardStyle.glassSpecularAmount
        clearcoatAmount: LevelBoardStyle.glassClearcoatAmount
        clearcoatRoughnessAmount: LevelBoardStyle.glassClearcoatRoughness
        emissiveFactor: Qt.vector3d(LevelBoardStyle.glassEmissionIntensity, LevelBoardStyle.glassEmissionIntensity,
                                    LevelBoardStyle.glassEmissionIntensity)
        alphaMode: PrincipledMaterial.Blend
        cullMode: Material.NoCulling
        depthDrawMode: Material.NeverDepthDraw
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

    Texture {
        id: filledStar
        source: SymbolIcons.url("star.fill")
        tilingModeHorizontal: Texture.ClampToEdge
        tilingModeVertical: Texture.ClampToEdge
    }
    Texture {
        id: star
        source: SymbolIcons.url("star")
        tilingModeHorizontal: Texture.ClampToEdge
        tilingModeVertical: Texture.ClampToEdge
    }
    Texture {
        id: lock
        source: SymbolIcons.url("lock.circle.dotted")
        tilingModeHorizontal: Texture.ClampToEdge
        tilingModeVertical: Texture.ClampToEdge
        // A little of the picture's margin is cut away, so the lock fills more of its square.
        scaleU: 0.85
        scaleV: 0.85
        positionU: 0.075 * 0.85
        positionV: 0.075 * 0.85
    }

    PrincipledMaterial {
        id: badgeFillMaterial
        lighting: PrincipledMaterial.NoLighting
        baseColor: LevelBoardStyle.badgeColor
        baseColorMap: filledStar.source.toString() !== "" ? filledStar : (star.source.toString() !== "" ? star : null)
        alphaMode: PrincipledMaterial.Blend
        cullMode: Material.NoCulling
        depthDrawMode: Material.NeverDepthDraw
    }
    PrincipledMaterial {
        id: badgeOutlineMaterial
        lighting: PrincipledMaterial.NoLighting
        baseColor: LevelBoardStyle.badgeColor
        baseColorMap: star.source.toString() !== "" ? star : null
        alphaMode: PrincipledMaterial.Blend
        cullMode: Material.NoCulling
        depthDrawMode: Material.NeverDepthDraw
    }
    PrincipledMaterial {
        id: lockIconMaterial
        lighting: PrincipledMaterial.NoLighting
        baseColor: LevelBoardStyle.lockColor
        baseColorMap: lock.source.toString() !== "" ? lock : null
        alphaMode: PrincipledMaterial.Blend
        cullMode: Material.NoCulling
        depthDrawMode: Material.NeverDepthDraw
    }

    component SlotFrame: Node {
        property int slotIndex: 0
        readonly property var slotData: root.board.slot(slotIndex)

        position: slotData.position
        eulerRotation: slotData.eulerRotation
    }

    component Thumbnail: SlotFrame {
        id: thumbnailFrame

        required property int modelData
        slotIndex: modelData

        Node {
            position: LevelBoardStyle.thumbnailOffset
            scale: Qt.vector3d(LevelBoardStyle.thumbnailScale, LevelBoardStyle.thumbnailScale,
                               LevelBoardStyle.thumbnailScale)

            Model {
                objectName: "inner_content"
                source: "#Cube"
                pickable: false
                instancing: thumbnailFrame.slotData.thumbnail
                // Without its table a model draws one plain cube over the slot.
                visible: instancing !== null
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

                delegate: SlotFrame {
                    id: glassFrame

                    required property int index
                    slotIndex: index

                    Model {
                        objectName: glassFrame.slotData.name
                        source: "#Cube"
                        scale: Qt.vector3d(root.modelUnit, root.modelUnit, root.modelUnit)
                        pickable: true
                        materials: glassMaterial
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
        model: root.board.slotCount

        delegate: SlotFrame {
            id: marks

            required property int index
            slotIndex: index

            // A hair larger than the glass and drawn after the thumbnail it
            // darkens, so a click on a locked slot meets it first.
            Model {
                objectName: "lock_overlay"
                visible: !marks.slotData.unlocked
                pickable: visible
                source: "#Cube"
                position: Qt.vector3d(0, 0, 0.1)
                scale: Qt.vector3d(1.002 * root.modelUnit, 1.002 * root.modelUnit, 0.8016 * root.modelUnit)
                materials: lockOverlayMaterial
            }

            Model {
                objectName: "lock_icon"
                visible: !marks.slotData.unlocked
                pickable: false
                source: "#Rectangle"
                position: LevelBoardStyle.lockIconPosition
                scale: Qt.vector3d(LevelBoardStyle.lockIconSide * root.modelUnit,
                                   LevelBoardStyle.lockIconSide * root.modelUnit, 1)
                materials: lockIconMaterial
            }

            Node {
                objectName: "completion_badge"
                visible: marks.slotData.completed
                position: LevelBoardStyle.badgePosition

                Model {
                    pickable: false
                    source: "#Rectangle"
                    scale: Qt.vector3d(LevelBoardStyle.badgeSide * root.modelUnit,
                                       LevelBoardStyle.badgeSide * root.modelUnit, 1)
                    materials: badgeFillMaterial
                }
                Model {
                    pickable: false
                    source: "#Rectangle"
                    position: Qt.vector3d(0, 0, 0.001)
                    scale: Qt.vector3d(LevelBoardStyle.badgeOutlineSide * root.modelUnit,
                                       LevelBoardStyle.badgeOutlineSide * root.modelUnit, 1)
                    materials: badgeOutlineMaterial
                }
            }
        }
    }
}
