// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Scrolls its Flickable with the mouse wheel a fixed distance per notch, at
// once and never past the content's ends; a touchpad scrolls by the pixels it
// reports. Declared inside the Flickable, it takes the wheel before the
// Flickable does: Qt's own wheel scrolling turns notches into flicks whose
// speed it measures from the time between them, and it drops a notch that
// comes with no time of its own (several notches of a quick spin arrive in one
// millisecond), so a long list stopped short of its end. Only the wheel of its
// orientation moves its Flickable; the other passes on to the lists around.
WheelHandler {
    id: root

    required property Flickable flickable
    // Three lines of text per notch, as desktop lists scroll.
    property real notchDistance: 60

    // The scroller of the list around this one, which takes the notches
    // across this one's orientation; null for none. A WheelHandler still
    // active from its last notch takes every notch over its item, whatever
    // its orientation, and none goes on to the list around; so the list
    // would stay put under a plain notch just after a sideways one.
    property WheelScroller outer: null

    // After every scroll it made.
    signal scrolled

    target: null

    function distanceOf(event: WheelEvent): real {
        const vertical = root.orientation === Qt.Vertical
        const pixels = vertical ? event.pixelDelta.y : event.pixelDelta.x
        const angle = vertical ? event.angleDelta.y : event.angleDelta.x
        return pixels !== 0 ? pixels : angle / 120 * root.notchDistance
    }

    // Scrolls by the notch's part in this orientation, or else hands the
    // notch to the outer scroller.
    function take(event: WheelEvent) {
        const distance = distanceOf(event)
        if (distance === 0) {
            if (root.outer)
                root.outer.take(event)
            return
        }
        const list = root.flickable
        list.cancelFlick()
        if (root.orientation === Qt.Vertical) {
            const top = list.originY - list.topMargin
            const bottom = Math.max(top, list.originY + list.contentHeight + list.bottomMargin - list.height)
            list.contentY = Math.max(top, Math.min(bottom, list.contentY - distance))
        } else {
            const left = list.originX - list.leftMargin
            const right = Math.max(left, list.originX + list.contentWidth + list.rightMargin - list.width)
            list.contentX = Math.max(left, Math.min(right, list.contentX - distance))
        }
        root.scrolled()
    }

    onWheel: event => take(event)
}
