// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// The arrangement of a block's face for its layout (BlockFaceLayout, chosen in
// C++ for every view of a block). The static face and the placed block share
// it and differ in the few sizes and delegates they set: what a slot, the
// colour swatch and a label-only block show.
//
// The parts of the face are made together with it, in one pass, and only
// those its layout shows: a workspace holds hundreds of faces, and a loader
// or an unused text in each would cost more than the face itself.
Item {
    id: root

    // blockDefinitionData.layout, e.g. "binaryLayout".
    required property string layout
    required property string label
    // blockSlotData of the top/left/only and the bottom/right socket.
    required property var firstSlot
    required property var secondSlot
    property real padding: BlockDimensions.padding
    property int rootLabelSize: 24
    property int powerLabelSize: 18
    property real powerLabelMinimumWidth: 0
    // Each gets a `slotData` property set on it.
    property Component slotDelegate
    property Component swatchDelegate
    // The whole face of a label-only block, padding included.
    property Component labelOnlyDelegate
    // Given to the swatch and the label-only face as they are made.
    property var partProperties: ({})

    readonly property bool stacked: layout === "colorLayout" || layout === "logicLayout" || layout === "fractionLayout"
    readonly property bool labelOnly: !stacked && layout !== "binaryLayout" && layout !== "rootLayout"
                                      && layout !== "powerLayout" && layout !== "unaryLayout"
    readonly property real edge: labelOnly ? 0 : padding
    // What the parts depend on: the face is rebuilt only when this changes.
    readonly property string parts: layout + ":" + (firstSlot?.present ?? false) + ":" + (secondSlot?.present ?? false)
    property bool built: false

    implicitWidth: arrangement.implicitWidth + 2 * edge
    implicitHeight: arrangement.implicitHeight + 2 * edge

    onPartsChanged: {
        if (built)
            build()
    }
    Component.onCompleted: build()

    // A column (centred horizontally) for stacked faces, else a row (centred
    // vertically); a part that is not made takes no space.
    Grid {
        id: arrangement

        x: root.edge
        y: root.edge
        columns: root.stacked ? 1 : -1
        rows: root.stacked ? -1 : 1
        rowSpacing: root.layout === "fractionLayout" ? 0 : root.padding
        columnSpacing: 8
        horizontalItemAlignment: Grid.AlignHCenter
        verticalItemAlignment: Grid.AlignVCenter
    }

    function addSlot(which) {
        const data = which === "first" ? root.firstSlot : root.secondSlot
        if (!(data?.present ?? false) || !root.slotDelegate)
            return
        const slot = root.slotDelegate.createObject(arrangement, { slotData: data })
        slot.slotData = which === "first" ? Qt.binding(() => root.firstSlot) : Qt.binding(() => root.secondSlot)
    }
    function addLabel(pixelSize, weight, minimumWidth, bottomPadding) {
        const text = BlockViewParts.faceLabel.createObject(arrangement, {
            text: root.label,
            pixelSize: pixelSize,
            weight: weight,
            minimumWidth: minimumWidth,
            bottomPadding: bottomPadding
        })
        text.text = Qt.binding(() => root.label)
        return text
    }
    function addBracket(bracket) {
        BlockViewParts.faceLabel.createObject(arrangement, { text: bracket, pixelSize: 28, weight: Font.Medium })
    }
    function build() {
        built = true
        for (const part of Array.from(arrangement.children)) {
            part.visible = false
            part.destroy()
        }
        switch (layout) {
        case "colorLayout":
            if (swatchDelegate)
                swatchDelegate.createObject(arrangement, root.partProperties)
            addSlot("second")
            break
        case "logicLayout":
            addSlot("first")
            addLabel(18, Font.DemiBold, 0, 0)
            addSlot("second")
            break
        case "fractionLayout":
        case "binaryLayout":
            addSlot("first")
            addLabel(24, Font.DemiBold, 30, 0)
            addSlot("second")
            break
        case "rootLayout":
            addLabel(rootLabelSize, Font.DemiBold, 30, 0).pixelSize = Qt.binding(() => root.rootLabelSize)
            addSlot("second")
            break
        case "powerLayout": {
            addSlot("first")
            // Raised like an exponent; the frame grows by the same amount.
            const exponent = addLabel(powerLabelSize, Font.DemiBold, powerLabelMinimumWidth, 6)
            exponent.pixelSize = Qt.binding(() => root.powerLabelSize)
            exponent.minimumWidth = Qt.binding(() => root.powerLabelMinimumWidth)
            break
        }
        case "unaryLayout":
            addLabel(18, Font.Medium, 0, 0)
            addBracket("(")
            addSlot("first")
            addBracket(")")
            break
        default:
            if (labelOnlyDelegate)
                labelOnlyDelegate.createObject(arrangement, root.partProperties)
        }
        // Sized now, not at the next frame's layout pass: whoever measures
        // the face or presses on it before that meets its real size.
        arrangement.forceLayout()
    }
}
