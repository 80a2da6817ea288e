// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI
import Quorvane.Testing

// The options menu reports exactly the command chosen, once.
Item {
    id: root

    width: 300
    height: 300

    BlockContextMenu {
        id: options

        blockId: "6B1F3E4A-0C2D-4E8F-9A7B-1C2D3E4F5A6B"
    }

    SignalSpy {
        id: duplicates

        target: options
        signalName: "duplicate"
    }

    SignalSpy {
        id: deletions

        target: options
        signalName: "deleteBlock"
    }

    TestCase {
        name: "BlockContextMenu"
        when: windowShown

        function init() {
            duplicates.clear()
            deletions.clear()
        }

        function choose(itemName) {
            mouseClick(options)
            const menu = findChild(options, "menu")
            tryVerify(() => menu.opened, TestWait.milliseconds)
            const item = findChild(menu.contentItem, itemName)
            verify(item, itemName)
            compare(menu.itemAt(itemName === "duplicateItem" ? 0 : 1), item, "Duplicate comes first")
            mouseClick(item)
            tryVerify(() => !menu.visible, TestWait.milliseconds)
        }

        function test_labels() {
            compare(options.text, "Options")
            const menu = findChild(options, "menu")
            compare(menu.itemAt(0).text, "Duplicate")
            compare(menu.itemAt(1).text, "Delete")
        }

        function test_duplicate() {
            choose("duplicateItem")
            compare(duplicates.count, 1)
            compare(deletions.count, 0)
            compare(duplicates.signalArguments[0].length, 0)
        }

        function test_delete() {
            choose("deleteItem")
            compare(deletions.count, 1)
            compare(duplicates.count, 0)
            compare(deletions.signalArguments[0].length, 0)
        }
    }
}
