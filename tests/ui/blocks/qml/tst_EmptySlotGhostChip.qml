// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Quorvane.UI

Item {
    id: host

    width: 200
    height: 200

    Component {
        id: slotComponent

        EmptySlotView {
            width: 40
            height: 40
            highlightState: "accepting"
            isActive: true
        }
    }

    TextMetrics {
        id: natural

        font.pixelSize: 9
        font.weight: Font.DemiBold
    }

    TestCase {
        name: "EmptySlotGhostChip"
        when: windowShown

        // A label of wide and narrow letters whose natural width lies between
        // the given shares of the chip's room.
        function labelNeeding(room, fromShare, toShare) {
            for (let wide = 0; wide < 20; ++wide) {
                for (let narrow = 0; narrow < 20; ++narrow) {
                    natural.text = "M".repeat(wide) + "i".repeat(narrow)
                    if (natural.advanceWidth > room / fromShare && natural.advanceWidth < room / toShare)
                        return natural.text
                }
            }
            return ""
        }

        // A label that only fits at less than two thirds of its size still
        // shows whole, shrunk into the chip's room, down to 0.6.
        function test_aLongLabelShrinksIntoTheChip() {
            // A label far too long for any chip gives the widest room there is.
            const slot = createTemporaryObject(slotComponent, host, { ghostPreviewLabel: "M".repeat(60) })
            const chip = findChild(slot, "ghostChip")
            const room = chip.width - 8
            const label = labelNeeding(room, 0.66, 0.61)
            verify(label !== "", "no label of the needed width")
            slot.ghostPreviewLabel = label
            compare(chip.width - 8, room)
            const text = findChild(slot, "ghostText")
            const shown = text.mapToItem(chip, text.width / 2 - text.contentWidth / 2, 0)
            const shownRight = text.mapToItem(chip, text.width / 2 + text.contentWidth / 2, 0)
            verify(!text.truncated, "the label is cut")
            verify(shownRight.x - shown.x <= room + 0.5, "the label runs over the chip")
            verify(shownRight.x - shown.x >= room - 1, "the label shrank more than it needed")
        }
    }
}
