// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI
import Quorvane.Testing

Item {
    id: scene

    width: 640
    height: 500

    property var reports: []

    BlockPaletteSidebarView {
        id: sidebar

        width: 300
        height: 480
        blockDefinitions: PaletteFixture.blocksNamed(["Subtract", "Add", "Multiply", "Number", "Sin"])
        configuration: PaletteFixture.configuration([
            { category: "Numbers", order: 2, layout: "grid", columns: 0 },
            { category: "Operators", order: 1, layout: "grid", columns: 3, blockOrder: ["Add"] },
            { category: "Functions", visible: false },
        ])
        onBlockDragged: (definition, globalPoint) => scene.reports.push(
            "dropped " + definition.name + " " + Math.round(globalPoint.x) + "," + Math.round(globalPoint.y))
        onDragChanged: (definition, globalPoint) => scene.reports.push(
            definition === undefined ? "cleared" : "moving " + definition.name)
    }

    // Every built-in block, in a panel too short to show them all.
    BlockPaletteSidebarView {
        id: fullPalette

        x: 320
        width: 300
        height: 320
        blockDefinitions: PaletteFixture.builtInBlocks()
        configuration: PaletteFixture.builtInConfiguration()
    }

    // A sideways row of blocks over two more sections, in a short panel.
    BlockPaletteSidebarView {
        id: rowPalette

        y: 330
        width: 300
        height: 170
        blockDefinitions: PaletteFixture.blocksNamed(["Number", "Add", "Subtract", "Multiply", "Divide", "Sin", "Cos"])
        configuration: PaletteFixture.configuration([
            { category: "Operators", order: 1, layout: "horizontalScroll" },
            { category: "Numbers", order: 2, layout: "grid", columns: 2 },
            { category: "Functions", order: 3, layout: "list" },
        ])
    }

    // The three layouts again, for the hint's outline: a hint scrolls its list.
    BlockPaletteSidebarView {
        id: hintedPalette

        x: 320
        y: 330
        width: 300
        height: 170
        blockDefinitions: rowPalette.blockDefinitions
        configuration: rowPalette.configuration
    }

    TestCase {
        name: "BlockPaletteSidebarView"
        when: windowShown

        function init() {
            sidebar.isHighlightedAsTrash = false
            sidebar.highlightedBlockName = ""
            scene.reports = []
        }

        function preview(name) {
            const item = findChild(sidebar, "palette_block_" + name)
            verify(item, "no preview of " + name)
            return item
        }

        function centre(item) {
            return item.mapToItem(null, item.width / 2, item.height / 2)
        }

        // Drags the named block `dx` points to the right in steps of 5 and
        // lets go; answers the release point in window coordinates.
        function drag(name, dx) {
            const item = preview(name)
            const start = Qt.point(item.width / 2, item.height / 2)
            mousePress(item, start.x, start.y)
            for (let moved = 5; moved <= dx; moved += 5)
                mouseMove(item, start.x + moved, start.y, -1, Qt.LeftButton)
            const release = item.mapToItem(null, start.x + dx, start.y)
            mouseRelease(item, start.x + dx, start.y)
            return release
        }

        function test_sectionsInTheirOrderAndLayout() {
            const operators = findChild(sidebar, "section_Operators")
            const numbers = findChild(sidebar, "section_Numbers")
            verify(operators && numbers)
            verify(operators.y < numbers.y)
            compare(findChild(sidebar, "section_Functions"), null)
            // Three columns side by side, in block order; the grid of no
            // columns keeps its one block in one column.
            const add = centre(preview("Add")), subtract = centre(preview("Subtract")), multiply = centre(preview("Multiply"))
            compare(add.y, subtract.y)
            compare(subtract.y, multiply.y)
            verify(add.x < multiply.x && multiply.x < subtract.x)
            verify(preview("Number").visible)
        }

        function test_dragReports_data() {
            return [
                { tag: "a drop", dx: 60, expected: ["moving Add", "dropped Add", "cleared", "cleared"] },
                { tag: "released within 50 points", dx: 40, expected: ["moving Add", "cleared"] },
                { tag: "never 10 points away", dx: 5, expected: [] },
            ]
        }

        function test_dragReports(data) {
            const release = drag("Add", data.dx)
            const kinds = scene.reports.map(report => report.startsWith("dropped") ? "dropped Add" : report)
                .filter((report, index, all) => report !== "moving Add" || all[index - 1] !== "moving Add")
            compare(kinds, data.expected)
            if (data.dx > 50)
                compare(scene.reports[scene.reports.length - 3],
                        "dropped Add " + Math.round(release.x) + "," + Math.round(release.y))
        }

        function test_draggedPreviewStaysAsAGhost() {
            const item = preview("Multiply")
            mousePress(item, 10, 10)
            mouseMove(item, 40, 10, -1, Qt.LeftButton)
            verify(item.isDragging)
            compare(item.opacity, 0.5)
            compare(item.scale, 1.1)
            mouseRelease(item, 40, 10)
            verify(!item.isDragging)
            compare(item.opacity, 1)
        }

        function test_deleteFaceCoversThePanelAndLetsDragsThrough() {
            const face = findChild(sidebar, "deleteFace")
            verify(!face.visible)
            sidebar.isHighlightedAsTrash = true
            tryCompare(face, "opacity", 1, TestWait.milliseconds)
            compare(face.width, sidebar.width)
            compare(face.height, sidebar.height)
            drag("Add", 60)
            compare(scene.reports.filter(report => !report.startsWith("moving")).map(report => report.split(" ")[0]),
                    ["dropped", "cleared", "cleared"])
            sidebar.isHighlightedAsTrash = false
            tryVerify(() => !face.visible, TestWait.milliseconds)
        }

        function test_hintMarksOnlyTheNamedBlock() {
            sidebar.highlightedBlockName = "Add"
            verify(findChild(preview("Add"), "hintOutline").visible)
            verify(!findChild(preview("Subtract"), "hintOutline").visible)
            compare(preview("Add").Accessible.description, "Hint: drag this block to the workspace")
            compare(preview("Subtract").Accessible.description, "Drag to add to workspace")
            compare(preview("Subtract").Accessible.name, "Subtract block")
        }

        // In every layout the hint's outline, at the top of its pulse, stays
        // inside its section, which clips a sideways row, and clear of the
        // block, whose box is where its face is drawn.
        function test_hintOutlineStaysInsideItsSection_data() {
            return [
                { tag: "sideways row", name: "Add", section: "section_Operators" },
                { tag: "grid", name: "Number", section: "section_Numbers" },
                { tag: "list", name: "Sin", section: "section_Functions" },
            ]
        }

        function test_hintOutlineStaysInsideItsSection(data) {
            hintedPalette.highlightedBlockName = data.name
            const content = findChild(hintedPalette, data.section).content
            const block = findChild(hintedPalette, "palette_block_" + data.name)
            const outline = findChild(block, "hintOutline")
            verify(outline.visible)
            const now = outline.mapToItem(content, 0, 0, outline.width, outline.height)
            const grow = 1.04 / outline.scale
            const halfStroke = 1.25
            const ring = Qt.rect(now.x - now.width * (grow - 1) / 2 - halfStroke,
                                 now.y - now.height * (grow - 1) / 2 - halfStroke,
                                 now.width * grow + 2 * halfStroke, now.height * grow + 2 * halfStroke)
            verify(ring.x >= 0 && ring.y >= 0 && ring.x + ring.width <= content.width
                   && ring.y + ring.height <= content.height,
                   "ring " + JSON.stringify(ring) + " outside " + content.width + "x" + content.height)
            const face = findChild(block, "blockFace")
            const drawn = face.mapToItem(content, 0, 0, face.width, face.height)
            const box = block.mapToItem(content, 0, 0, block.width, block.height)
            for (const edge of ["x", "y", "width", "height"])
                fuzzyCompare(drawn[edge], box[edge], 0.01)
            const rest = outline.mapToItem(content, 0, 0, outline.width, outline.height)
            verify(rest.x < box.x && rest.x + rest.width > box.x + box.width, "the outline is not clear of the block")
        }

        // Every notch of the wheel moves the list by the same step, however
        // close together the notches come, up to the list's end and no
        // further. Over a sideways row the sideways wheel moves the row and
        // the plain wheel still moves the list, also right after the row has
        // been scrolled sideways.
        function test_wheelScrollsTheListAndItsRows_data() {
            return [
                { tag: "below the row", overRow: false },
                { tag: "over the row scrolled sideways", overRow: true },
            ]
        }

        function test_wheelScrollsTheListAndItsRows(data) {
            const list = findChild(rowPalette, "sectionList")
            const row = findChild(rowPalette, "sectionRow")
            verify(list && row)
            list.contentY = 0
            row.contentX = 0
            verify(row.contentWidth > row.width)
            const end = list.contentHeight - list.height
            verify(end > 180)
            const over = item => item.mapToItem(list, item.width / 2, item.height / 2)

            let at = over(row)
            mouseWheel(list, at.x, at.y, 0, -120, Qt.NoButton, Qt.NoModifier, 0)
            const step = list.contentY
            verify(step > 0)
            compare(row.contentX, 0)

            at = over(row)
            mouseWheel(list, at.x, at.y, -120, 0, Qt.NoButton, Qt.NoModifier, 0)
            verify(row.contentX > 0)
            compare(list.contentY, step)

            // Below the row, which the list has partly scrolled away, or on
            // what is left of it.
            const clear = Qt.point(list.width / 2, list.height - 4)
            at = data.overRow ? Qt.point(list.width / 2, row.mapToItem(list, 0, row.height - 4).y) : clear
            verify(at.y > 0 && row.contains(list.mapToItem(row, at)) === data.overRow)
            mouseWheel(list, at.x, at.y, 0, -120, Qt.NoButton, Qt.NoModifier, 0)
            compare(list.contentY, 2 * step)
            mouseWheel(list, clear.x, clear.y, 0, -120, Qt.NoButton, Qt.NoModifier, 0)
            compare(list.contentY, 3 * step)
            for (let notch = 0; notch < 20; ++notch)
                mouseWheel(list, clear.x, clear.y, 0, -120, Qt.NoButton, Qt.NoModifier, 0)
            compare(list.contentY, end)
            mouseWheel(list, clear.x, clear.y, 0, 120, Qt.NoButton, Qt.NoModifier, 0)
            compare(list.contentY, end - step)
        }

        // The list scrolls the hinted block into view, as near the middle as
        // its ends allow; no hint, or a name no block has, leaves it alone.
        function test_scrollsTheHintedBlockIntoView() {
            const list = findChild(fullPalette, "sectionList")
            const within = name => {
                const item = findChild(fullPalette, "palette_block_" + name)
                const top = item.mapToItem(list, 0, 0).y
                return top >= 0 && top + item.height <= list.height
            }
            verify(!within("E"))
            fullPalette.highlightedBlockName = "E"
            tryVerify(() => within("E"), TestWait.milliseconds)
            tryCompare(list, "contentY", list.contentHeight - list.height, TestWait.milliseconds)

            fullPalette.highlightedBlockName = "Ln"
            // The hint's scroll eases in and out: Ln in view and the list
            // standing still for a few samples in a row.
            let samples = []
            tryVerify(() => {
                samples = samples.concat(list.contentY).slice(-4)
                return within("Ln") && samples.length === 4 && samples.every(y => y === samples[0])
            }, TestWait.milliseconds)
            const settled = list.contentY
            fullPalette.highlightedBlockName = "Nothing"
            fullPalette.highlightedBlockName = ""
            wait(400)
            compare(list.contentY, settled)

            fullPalette.highlightedBlockName = "Number"
            tryCompare(list, "contentY", 0, TestWait.milliseconds)
        }
    }
}
