// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick

// Content with glows of one colour behind it, as shadows with no offset:
// each blurs the content's coverage by its radius (the Gaussian's sigma)
// and draws it at its opacity, the first in front. Children become the
// content. Each glow copies the content at a fraction of its size, enough
// for a sigma of three texels, and again only when the content changes.
Item {
    id: root

    default property alias content: container.data
    property color color
    // A list of { radius, opacity }.
    property var glows: []

    implicitWidth: container.childrenRect.width
    implicitHeight: container.childrenRect.height

    Repeater {
        model: GraphicsInfo.api !== GraphicsInfo.Software ? root.glows : []

        delegate: Item {
            id: glow

            required property var modelData
            required property int index

            readonly property real sigma: modelData.radius
            readonly property real scale: sigma > 3 ? 3 / sigma : 1
            // Three sigmas hold all but a thousandth of the glow.
            readonly property real margin: Math.ceil(3 * sigma)

            z: -index
            x: -margin
            y: -margin
            width: root.width + 2 * margin
            height: root.height + 2 * margin

            ShaderEffectSource {
                id: shape

                sourceItem: container
                sourceRect: Qt.rect(-glow.margin, -glow.margin, glow.width, glow.height)
                textureSize: Qt.size(Math.max(1, Math.ceil(glow.width * glow.scale)),
                                     Math.max(1, Math.ceil(glow.height * glow.scale)))
                visible: false
            }

            GaussianBlur {
                anchors.fill: parent
                source: shape
                sourceSize: shape.textureSize
                sigma: glow.sigma * glow.scale
                tint: Qt.rgba(root.color.r, root.color.g, root.color.b, root.color.a * glow.modelData.opacity)
            }
        }
    }

    Item {
        id: container

        anchors.fill: parent
    }
}
