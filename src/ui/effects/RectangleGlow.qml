// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick

// Glow for content that fills the item as one opaque rectangle (a rule, a
// bar): the same glows Glow draws, worked out in a shader on the item's own
// quad instead of copied and blurred through layers, each of which keeps a
// texture and a renderer of its own for as long as it exists. Children
// become the content.
Item {
    id: root

    default property alias content: container.data
    property color color
    // A list of { radius, opacity }, as Glow takes them.
    property var glows: []

    implicitWidth: container.childrenRect.width
    implicitHeight: container.childrenRect.height

    Repeater {
        model: GraphicsInfo.api !== GraphicsInfo.Software ? root.glows : []

        delegate: ShaderEffect {
            id: glow

            required property var modelData
            required property int index

            // As Glow sizes its copy: three sigmas of room, at most three
            // texels a sigma.
            readonly property real scale: modelData.radius > 3 ? 3 / modelData.radius : 1
            readonly property real margin: Math.ceil(3 * modelData.radius)

            readonly property size texels: Qt.size(Math.max(1, Math.ceil(width * scale)),
                                                   Math.max(1, Math.ceil(height * scale)))
            readonly property vector4d box: Qt.vector4d(margin / width * texels.width,
                                                        margin / height * texels.height,
                                                        (margin + root.width) / width * texels.width,
                                                        (margin + root.height) / height * texels.height)
            readonly property real sigma: modelData.radius * scale
            readonly property vector4d tint: {
                const alpha = root.color.a * modelData.opacity
                return Qt.vector4d(root.color.r * alpha, root.color.g * alpha, root.color.b * alpha, alpha)
            }

            z: -index
            x: -margin
            y: -margin
            width: root.width + 2 * margin
            height: root.height + 2 * margin
            fragmentShader: "qrc:/Quorvane/UI/effects/RectangleGlow.frag.qsb"
        }
    }

    Item {
        id: container

        anchors.fill: parent
    }
}
