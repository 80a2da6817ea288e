// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// One block of a tutorial page, drawn complete or, while `revealing`, with
// the page's reveal state: a paragraph, an illustration, or a row of an
// illustration beside its caption. A side that is itself a row draws nothing.
Item {
    id: view

    required property var block
    required property var texts
    required property TutorialPageReveal reveal
    property bool revealing: false

    implicitHeight: content.item ? content.item.height : 0

    Loader {
        id: content

        width: view.width
        sourceComponent: view.block.kind === "horizontal" ? rowBlock : sideComponent(view.block)
    }

    function sideComponent(side) {
        return side.kind === "text" ? textBlock : side.kind === "image" ? imageBlock : null
    }

    Component {
        id: textBlock

        TutorialTextBlock {
            block: view.block
            texts: view.texts
            reveal: view.reveal
            revealing: view.revealing
            availableWidth: view.width
        }
    }

    Component {
        id: imageBlock

        Item {
            width: view.width
            height: image.height

            TutorialImageBlock {
                id: image

                anchors.horizontalCenter: parent.horizontalCenter
                block: view.block
                reveal: view.reveal
                revealing: view.revealing
                availableWidth: view.width
            }
        }
    }

    // The width a side takes in a row: an illustration its frame, a text
    // whatever the other side leaves. In a narrow column the illustration
    // shrinks before its caption gets less than a readable width.
    function sideWidth(side, other) {
        const shared = view.width - 16
        if (side.kind === "image") {
            const readable = other.kind === "text" ? Math.min(240, shared / 2) : 0
            return Math.max(0, Math.min(side.small ? 312 : 624, shared - readable))
        }
        if (side.kind !== "text")
            return 0
        return other.kind === "text" ? shared / 2 : shared - sideWidth(other, side)
    }

    Component {
        id: rowBlock

        Row {
            spacing: 16

            Repeater {
                model: [view.block.left, view.block.right]

                delegate: Loader {
                    required property var modelData
                    required property int index

                    readonly property var side: modelData
                    readonly property real sideWidth: view.sideWidth(modelData, index === 0 ? view.block.right
                                                                                             : view.block.left)
                    sourceComponent: modelData.kind === "text" ? rowText : modelData.kind === "image" ? rowImage : null
                }
            }
        }
    }

    Component {
        id: rowText

        TutorialTextBlock {
            block: parent.side
            texts: view.texts
            reveal: view.reveal
            revealing: view.revealing
            isSide: true
            availableWidth: parent.sideWidth
        }
    }

    Component {
        id: rowImage

        TutorialImageBlock {
            block: parent.side
            reveal: view.reveal
            revealing: view.revealing
            availableWidth: parent.sideWidth
        }
    }
}
