// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI
import Quorvane.Testing

Item {
    id: scene

    width: 900
    height: 600

    property var reports: []

    Component {
        id: sheetComponent

        BlockPaletteSheet {
            width: 300
            height: 500
            onBlockSelected: definition => scene.reports.push("selected " + definition.name)
            onIsPresentedChanged: scene.reports.push("presented " + isPresented)
        }
    }

    Component {
        id: stripComponent

        BlockPaletteView {
            y: 520
            width: 500
            onBlockDragged: (definition, globalPoint) => scene.reports.push("dropped " + definition.name)
            onDragChanged: (definition, globalPoint) => {
                const report = definition === undefined ? "cleared" : "moving " + definition.name
                if (scene.reports[scene.reports.length - 1] !== report)
                    scene.reports.push(report)
            }
        }
    }

    Component {
        id: selectorComponent

        CategorySelector {
            x: 320
            width: 560
            categories: ["Numbers", "Structures", "Logic"]
        }
    }

    TestCase {
        name: "PaletteSheetAndStrip"
        when: windowShown

        function init() {
            scene.reports = []
        }

        function shownNames(palette) {
            const names = []
            const collect = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.objectName.startsWith("palette_block_") || child.definition !== undefined && child.tap)
                        names.push(child.definition.name)
                    else
                        collect(child)
                }
            }
            collect(palette)
            return names
        }

        function chipLooksSelected(selector, title, selected) {
            const chip = findChild(selector, "category_" + title)
            const label = findChild(chip, "title")
            compare(label.font.weight, selected ? Font.DemiBold : Font.Normal, title)
            compare(label.color, selected ? ThemeColor.textOnMaterial : ThemeColor.primaryText, title)
            compare(chip.color, selected ? BlockCategoryStyle.color(title) : ThemeColor.backgroundSecondary, title)
        }

        function test_sheetGivenNothingOffersTheBuiltInBlocks() {
            const sheet = createTemporaryObject(sheetComponent, scene, { blockDefinitions: PaletteFixture.blocksNamed([]) })
            compare(sheet.selectedCategory, "Numbers")
            verify(findChild(sheet, "category_Constants"))
            compare(shownNames(sheet), ["Number"])
        }

        function test_sheetWithoutConfigurationListsEveryBlock() {
            const sheet = createTemporaryObject(sheetComponent, scene,
                                                { blockDefinitions: PaletteFixture.blocksNamed(["Pi", "Add", "Sin"]) })
            compare(sheet.selectedCategory, "")
            compare(findChild(sheet, "category_Constants"), null)
            compare(shownNames(sheet), ["Pi", "Add", "Sin"])
            verify(!findChild(sheet, "emptyState").visible)
        }

        function test_sheetShowsTheEmptyStateForACategoryWithoutBlocks() {
            const sheet = createTemporaryObject(sheetComponent, scene, {
                blockDefinitions: PaletteFixture.blocksNamed(["Pi", "Add"]),
                configuration: PaletteFixture.configuration([{ category: "Operators" }, { category: "Functions" }]),
            })
            compare(shownNames(sheet), ["Add"])
            mouseClick(findChild(sheet, "category_Functions"))
            compare(sheet.selectedCategory, "Functions")
            compare(shownNames(sheet), [])
            verify(findChild(sheet, "emptyState").visible)
        }

        function test_aPickReportsTheBlockThenClosesTheSheet() {
            const sheet = createTemporaryObject(sheetComponent, scene, {
                blockDefinitions: PaletteFixture.blocksNamed(["Add", "Subtract"]),
                configuration: PaletteFixture.configuration([{ category: "Operators", blockOrder: ["Subtract"] }]),
            })
            const row = findChild(sheet, "swatch").parent.parent
            compare(row.definition.name, "Subtract")
            mouseClick(row)
            compare(scene.reports, ["selected Subtract", "presented false"])
        }

        function test_selectorMarksOnlyTheSelectedChip() {
            const selector = createTemporaryObject(selectorComponent, scene)
            for (const title of selector.categories)
                chipLooksSelected(selector, title, false)
            mouseClick(findChild(selector, "category_Logic"))
            mouseClick(findChild(selector, "category_Structures"))
            compare(selector.selectedCategory, "Structures")
            chipLooksSelected(selector, "Structures", true)
            chipLooksSelected(selector, "Logic", false)
            selector.selectedCategory = "Colors"
            for (const title of selector.categories)
                chipLooksSelected(selector, title, false)
        }

        function test_stripReportsTheDropBeforeClearing_data() {
            return [
                { tag: "a drop", dx: 80, expected: ["moving Pi", "dropped Pi", "cleared"] },
                { tag: "no drop", dx: 30, expected: ["moving Pi", "cleared"] },
            ]
        }

        function test_stripReportsTheDropBeforeClearing(data) {
            const strip = createTemporaryObject(stripComponent, scene, {
                blockDefinitions: PaletteFixture.blocksNamed(["Add", "Pi"]),
                configuration: PaletteFixture.configuration([{ category: "Constants" }, { category: "Operators" }]),
            })
            compare(strip.selectedCategory, "Constants")
            compare(shownNames(strip), ["Pi"])
            const block = findChild(strip, "palette_block_Pi")
            mousePress(block, 10, 10)
            for (let moved = 10; moved <= data.dx; moved += 10)
                mouseMove(block, 10, 10 - moved, -1, Qt.LeftButton)
            mouseRelease(block, 10, 10 - data.dx)
            compare(scene.reports, data.expected)
        }
    }
}
