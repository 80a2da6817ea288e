// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick3D
import Quorvane.UI

// A few thousand glowing points that drift in 3D, gather into a source shape
// and morph into a target shape, driven by morphProgress or, while that is
// undefined, by time. A shape is null or { pngAssetName, center: vector3d,
// bounds: size, rotationRadians, alphaThreshold }.
Item {
    id: root

    property int particleCount: 4000
    property real swarmStrength: 1
    property real pointScale: 1
    property bool transparentBackground: false
    property bool cameraOrbitEnabled: false
    property var sourceShape: null
    property var targetShape: null
    property var morphProgress: undefined
    property real sourceHoldDuration: 0
    property real autoMorphPeriod: 1
    property real oscillationAmplitude: 0
    property real oscillationDepth: 0
    property real transitLift: 0
    property color backgroundColor: "black"

    // Once per automatic morph, when the target shape has formed.
    signal autoMorphCompleted()

    Accessible.role: Accessible.Animation
    Accessible.name: "Animated 3D point cloud swarm"

    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
    layer.effect: RoundedCornerMask {
        radius: 16
    }

    View3D {
        id: view
        objectName: "swarmView3D"
        anchors.fill: parent

        environment: SceneEnvironment {
            backgroundMode: root.transparentBackground ? SceneEnvironment.Transparent : SceneEnvironment.Color
            clearColor: root.backgroundColor
        }

        // The points are placed by the swarm's own camera in the shader; this
        // one stands in the same place for Quick 3D's bookkeeping.
        PerspectiveCamera {
            position: Qt.vector3d(0, 0, 3.45)
            fieldOfView: 55
            clipNear: 0.01
            clipFar: 50
        }

        Model {
            geometry: PointCloudSwarmGeometry {
                id: swarm
                configuration: ({
                    particleCount: root.particleCount,
                    swarmStrength: root.swarmStrength,
                    pointScale: root.pointScale,
                    cameraOrbitEnabled: root.cameraOrbitEnabled,
                    sourceShape: root.sourceShape,
                    targetShape: root.targetShape,
                    morphProgress: root.morphProgress,
                    sourceHoldDuration: root.sourceHoldDuration,
                    autoMorphPeriod: root.autoMorphPeriod,
                    oscillationAmplitude: root.oscillationAmplitude,
                    oscillationDepth: root.oscillationDepth,
                    transitLift: root.transitLift
                })
                viewportSize: Qt.size(view.width * Screen.devicePixelRatio, view.height * Screen.devicePixelRatio)
                onAutoMorphCompleted: root.autoMorphCompleted()
            }
            materials: CustomMaterial {
                property matrix4x4 viewProjection: swarm.viewProjection
                property real pointScale: swarm.pointScale

                shadingMode: CustomMaterial.Unshaded
                cullMode: Material.NoCulling
                sourceBlend: CustomMaterial.SrcAlpha
                destinationBlend: CustomMaterial.One
                vertexShader: "PointCloudSwarm.vert"
                fragmentShader: "PointCloudSwarm.frag"
            }
        }
    }

    FrameAnimation {
        running: root.visible
        onTriggered: swarm.advance()
    }
}
