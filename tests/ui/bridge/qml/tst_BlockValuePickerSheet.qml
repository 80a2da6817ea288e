// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI
import Quorvane.Testing

// The value picker over a real controller whose undo step records the
// workspace: every change is one undo step and one expression edit, then the
// sheet closes itself and asks to be dismissed; "Done" and Escape write nothing.
Item {
    id: root

    width: 600
    height: 500

    Component {
        id: sheetComponent

        BlockValuePickerSheet {
            workspace: EditorSession.workspace
        }
    }

    SignalSpy {
        id: dismissSpy

        signalName: "dismiss"
    }

    TestCase {
        name: "BlockValuePickerSheet"
        when: windowShown

        property var sheet: null

        function init() {
            EditorSession.reset()
            EditorSession.installUndoCheckpoint()
        }

        function cleanup() {
            if (sheet)
                sheet.destroy()
            sheet = null
            dismissSpy.clear()
        }

        function open(blockId, kind) {
            sheet = sheetComponent.createObject(root, { blockId: blockId, editorKind: kind })
            dismissSpy.target = sheet
            tryVerify(() => sheet.opened, TestWait.milliseconds)
            // The popup is placed over the window when it is next polished.
            waitForRendering(sheet.contentItem)
            return sheet
        }

        function numberField() {
            return findChild(sheet.contentItem, "numberField")
        }

        function typeInto(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_numberStartsAtTheBlocksValueAndApplyIsOneEdit() {
            const block = EditorSession.place("Number")
            EditorSession.workspace.setNumberValue(block, 2.5)
            const version = EditorSession.workspace.astVersion
            open(block, "number")
            compare(numberField().text, NumberFieldFormat.text(2.5))

            mouseClick(findChild(sheet.contentItem, "applyButton"))
            compare(dismissSpy.count, 1)
            verify(!sheet.visible, "closed at once, before the presenter lets go of it")
            compare(EditorSession.undoStepCount(), 1)
            compare(EditorSession.workspace.astVersion, version + 1)
            compare(EditorSession.workspace.numberValue(block), 2.5)
        }

        function test_theTypedNumberIsApplied() {
            const block = EditorSession.place("Number")
            open(block, "number")
            typeInto(numberField(), NumberFieldFormat.text(-7.25))
            compare(EditorSession.undoStepCount(), 0, "typing alone writes nothing")
            mouseClick(findChild(sheet.contentItem, "applyButton"))
            compare(EditorSession.workspace.numberValue(block), -7.25)
            compare(dismissSpy.count, 1)
        }

        // Text that is no number is said to be so and cannot be applied as
        // the last number the field read.
        function test_textThatIsNoNumberCannotBeApplied() {
            const block = EditorSession.place("Number")
            EditorSession.workspace.setNumberValue(block, 3)
            open(block, "number")
            typeInto(numberField(), "4x")
            const apply = findChild(sheet.contentItem, "applyButton")
            verify(!apply.enabled)
            verify(findChild(sheet.contentItem, "notANumberMessage").visible)
            mouseClick(apply)
            compare(dismissSpy.count, 0)
            compare(EditorSession.undoStepCount(), 0)
            compare(EditorSession.workspace.numberValue(block), 3)

            keyClick(Qt.Key_Backspace)
            verify(apply.enabled)
            verify(!findChild(sheet.contentItem, "notANumberMessage").visible)
        }

        function test_doneAndEscapeOnlyDismiss_data() {
            return [{ tag: "Done", escape: false }, { tag: "Escape", escape: true }]
        }

        function test_doneAndEscapeOnlyDismiss(data) {
            const block = EditorSession.place("Number")
            const version = EditorSession.workspace.workspaceVersion
            open(block, "number")
            typeInto(numberField(), "9")
            if (data.escape)
                keyClick(Qt.Key_Escape)
            else
                mouseClick(findChild(sheet.contentItem, "doneButton"))
            compare(dismissSpy.count, 1)
            verify(!sheet.visible)
            compare(EditorSession.undoStepCount(), 0)
            compare(EditorSession.workspace.workspaceVersion, version)
            compare(EditorSession.workspace.numberValue(block), 0)
        }

        // All sixteen colours in their fixed order, four to a row.
        function test_gridShowsEveryColourInOrder() {
            open(EditorSession.place("Color"), "color")
            const names = ["red", "orange", "yellow", "green", "lime", "coral", "teal", "cyan",
                           "blue", "indigo", "purple", "pink", "brown", "gray", "black", "white"]
            const first = findChild(sheet.contentItem, "swatch red")
            for (let i = 0; i < names.length; ++i) {
                const swatch = findChild(sheet.contentItem, "swatch " + names[i])
                verify(swatch, names[i])
                compare(swatch.y, first.y + Math.floor(i / 4) * (first.height + 12), names[i])
                compare(swatch.x, first.x + (i % 4) * (first.width + 12), names[i])
                compare(swatch.height, 56)
            }
        }

        // Picking the colour the block already has is still an edit.
        function test_aSwatchSetsTheColourAsOneEdit_data() {
            return [{ tag: "another colour", colour: "coral" }, { tag: "the same colour", colour: "blue" }]
        }

        function test_aSwatchSetsTheColourAsOneEdit(data) {
            const block = EditorSession.place("Color")
            EditorSession.workspace.setColorValue(block, "blue")
            const version = EditorSession.workspace.astVersion
            open(block, "color")
            mouseClick(findChild(sheet.contentItem, "swatch " + data.colour))
            compare(dismissSpy.count, 1)
            verify(!sheet.visible, "closed at once, before the presenter lets go of it")
            compare(EditorSession.undoStepCount(), 1)
            compare(EditorSession.workspace.astVersion, version + 1)
            const expected = findChild(sheet.contentItem, "swatch " + data.colour).background.color
            compare(EditorSession.workspace.swatchColor(block), expected)
        }

        // A block deleted while the sheet is open: the editor starts at 0 and
        // Apply records the undo step, changes nothing and closes.
        function test_aDeletedBlockChangesNothing() {
            const block = EditorSession.place("Number")
            EditorSession.workspace.setNumberValue(block, 5)
            EditorSession.removeBlock(block)
            const version = EditorSession.workspace.workspaceVersion
            open(block, "number")
            compare(numberField().text, NumberFieldFormat.text(0))
            mouseClick(findChild(sheet.contentItem, "applyButton"))
            compare(EditorSession.undoStepCount(), 1)
            compare(EditorSession.workspace.workspaceVersion, version)
            compare(dismissSpy.count, 1)
        }
    }
}
