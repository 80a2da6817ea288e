// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI
import Quorvane.Testing

Item {
    width: 300
    height: 100

    UndoRedoButtons {
        id: buttons

        canUndo: false
        canRedo: false
    }

    SignalSpy {
        id: undoSpy

        target: buttons
        signalName: "undo"
    }

    SignalSpy {
        id: redoSpy

        target: buttons
        signalName: "redo"
    }

    TestCase {
        name: "UndoRedoButtons"
        when: windowShown

        function init() {
            buttons.canUndo = false
            buttons.canRedo = false
            buttons.undoTrigger = 0
            buttons.redoTrigger = 0
            wait(0)
            undoSpy.clear()
            redoSpy.clear()
            HapticRecorder.clear()
        }

        function actions_data() {
            return [
                { tag: "undo", button: "undoButton", modifiers: Qt.ControlModifier,
                  enable: "canUndo", spy: undoSpy, other: redoSpy, own: "undoTrigger", rival: "redoTrigger" },
                { tag: "redo", button: "redoButton", modifiers: Qt.ControlModifier | Qt.ShiftModifier,
                  enable: "canRedo", spy: redoSpy, other: undoSpy, own: "redoTrigger", rival: "undoTrigger" },
            ]
        }

        function test_emptyStackDisablesButtonAndShortcut_data() { return actions_data() }
        function test_emptyStackDisablesButtonAndShortcut(data) {
            const button = findChild(buttons, data.button)
            verify(!button.enabled)
            mouseClick(button)
            keyClick(Qt.Key_Z, data.modifiers)
            wait(0)
            compare(data.spy.count, 0)
            compare(buttons[data.own], 0)
            compare(HapticRecorder.count, 0)
        }

        function test_eachClickOrShortcutReportsOnceWithOneTick_data() { return actions_data() }
        function test_eachClickOrShortcutReportsOnceWithOneTick(data) {
            buttons[data.enable] = true
            const button = findChild(buttons, data.button)
            verify(button.enabled)

            mouseClick(button)
            compare(data.spy.count, 1)
            compare(buttons[data.own], 1)
            compare(buttons[data.rival], 0)
            // The very first use already ticks.
            tryCompare(HapticRecorder, "count", 1, TestWait.milliseconds)

            keyClick(Qt.Key_Z, data.modifiers)
            compare(data.spy.count, 2)
            compare(data.other.count, 0)
            tryCompare(HapticRecorder, "count", 2, TestWait.milliseconds)
            wait(0)
            compare(HapticRecorder.count, 2)
        }

        // How wide an item is drawn in the window, with every scaling on its way.
        function shownWidth(item) {
            return item.mapToItem(null, item.width, 0).x - item.mapToItem(null, 0, 0).x
        }

        // The symbol grows and settles; the button keeps its size meanwhile.
        function test_eachUseBouncesTheSymbolNotTheButton_data() { return actions_data() }
        function test_eachUseBouncesTheSymbolNotTheButton(data) {
            buttons[data.enable] = true
            const button = findChild(buttons, data.button)
            const symbol = findChild(button, "symbol")
            verify(symbol)
            // At rest first: an earlier use may still be bouncing.
            tryVerify(function () {
                return Math.abs(shownWidth(symbol) - symbol.width) < 0.01
                    && Math.abs(shownWidth(button) - button.width) < 0.01
            }, TestWait.milliseconds)

            buttons[data.own] += 1
            tryVerify(function () { return shownWidth(symbol) > symbol.width + 1 }, TestWait.milliseconds)
            compare(shownWidth(button), button.width)
        }

        function test_enabledStateFollowsTheStacks_data() { return actions_data() }
        function test_enabledStateFollowsTheStacks(data) {
            const button = findChild(buttons, data.button)
            buttons[data.enable] = true
            verify(button.enabled)
            buttons[data.enable] = false
            verify(!button.enabled)
        }
    }
}
