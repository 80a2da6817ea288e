// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Quorvane.UI

// A loader for content with 3D views, shown while `shown` holds. Once no
// longer shown, its item is hidden at once but destroyed only after the
// window has swapped a frame drawn without it: a render thread may still be
// drawing the frame in flight, and a 3D view destroyed under it corrupts the
// heap. Set `shown`, never `active`. While `retiring`, the item is on its way
// out: owners ignore what it still reports.
Loader {
    id: root

    property bool shown: false
    readonly property bool retiring: hold.retiring

    active: hold.kept
    visible: root.shown

    RetirementHold {
        id: hold
        wanted: root.shown
        window: root.Window.window
    }
}
