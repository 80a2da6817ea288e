// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick3D
import Quorvane.UI

// The marks of the level board's slots: the gold star badge of a solved
// level and the lock of a locked one. They sit behind the slot's centre,
// facing away from the camera, and must show through the cube and its
// thumbnail: they belong to a view of their own over the board's, which
// draws them last and without a depth test. Nothing here takes clicks.
Node {
    id: root

    required property LevelBoard board
    property real viewHeight: 600
    readonly property alias camera: camera

    // The unit square of the renderer is 100 units on a side.
    readonly property real modelUnit: 0.01

    BoardCamera {
        id: camera
        board: root.board
        viewHeight: root.viewHeight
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
        baseColor: LevelBoardStyle.badgeFillShown
        baseColorMap: filledStar.source.toString() !== "" ? filledStar : (star.source.toString() !== "" ? star : null)
        alphaMode: PrincipledMaterial.Blend
        cullMode: Material.NoCulling
        depthDrawMode: Material.NeverDepthDraw
    }
    PrincipledMaterial {
        id: badgeOutlineMaterial
        lighting: PrincipledMaterial.NoLighting
        baseColor: LevelBoardStyle.badgeOutlineShown
        baseColorMap: star.source.toString() !== "" ? star : null
        alphaMode: PrincipledMaterial.Blend
        cullMode: Material.NoCulling
        depthDrawMode: Material.NeverDepthDraw
    }
    PrincipledMaterial {
        id: lockIconMaterial
        lighting: PrincipledMaterial.NoLighting
        baseColor: LevelBoardStyle.lockIconShown
        baseColorMap: lock.source.toString() !== "" ? lock : null
        alphaMode: PrincipledMaterial.Blend
        cullMode: Material.NoCulling
        depthDrawMode: Material.NeverDepthDraw
    }

    Repeater3D {
        model: root.board.slotCount

        delegate: BoardSlotFrame {
            id: marks

            required property int index
            board: root.board
            slotIndex: index

            Model {
                objectName: "lock_icon"
                visible: marks.slotData.unlocked === false
                pickable: false
                source: "#Rectangle"
                position: LevelBoardStyle.lockIconPosition
                eulerRotation: LevelBoardStyle.markRotation
                scale: Qt.vector3d(LevelBoardStyle.lockIconSide * root.modelUnit,
                                   LevelBoardStyle.lockIconSide * root.modelUnit, 1)
                materials: lockIconMaterial
            }

            Node {
                objectName: "completion_badge"
                visible: marks.slotData.completed === true
                position: LevelBoardStyle.badgePosition
                eulerRotation: LevelBoardStyle.markRotation

                Model {
                    pickable: false
                    source: "#Rectangle"
                    scale: Qt.vector3d(LevelBoardStyle.badgeSide * root.modelUnit,
                                       LevelBoardStyle.badgeSide * root.modelUnit, 1)
                    materials: badgeFillMaterial
                }
                // Inside the turned badge, -z is towards the camera.
                Model {
                    pickable: false
                    source: "#Rectangle"
                    position: Qt.vector3d(0, 0, -0.001)
                    scale: Qt.vector3d(LevelBoardStyle.badgeOutlineSide * root.modelUnit,
                                       LevelBoardStyle.badgeOutlineSide * root.modelUnit, 1)
                    materials: badgeOutlineMaterial
                }
            }
        }
    }
}
