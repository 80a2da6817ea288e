// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Gives the keyboard back, once a modal layer goes, to the item that had it
// before the layer came, so that a keyboard player goes on where they were.
// The layer takes the keyboard as it comes, before or after `showing` turns
// as the bindings fall: so the item kept is the last one outside the layer's
// own items that had the keyboard, not the one that has it when the layer
// is reported.
Item {
    id: root

    // The layer's own items: the keyboard inside them is the layer's.
    property list<Item> layers
    // The control that takes the keyboard when the layer goes and nothing
    // kept can have it back: the layer came with the screen, before any
    // control had the keyboard, or what had it is gone meanwhile.
    property Item fallback: null
    // Whether the layer shows now.
    property bool showing: false

    // The last item outside the layer that had the keyboard while the layer
    // did not show, and the one kept to have it back while the layer shows.
    property Item lastOutside: null
    property Item keeps: null

    function inLayers(item) {
        for (let up = item; up; up = up.parent)
            for (let i = 0; i < root.layers.length; ++i)
                if (root.layers[i] === up)
                    return true
        return false
    }

    // Whether the item can have the keyboard back: in view, taking input,
    // and a place of its own, not the window's root or a loader, where the
    // keyboard falls when the control that had it went.
    function canTake(item) {
        return item !== null && item.visible && item.enabled && item !== root.Window.contentItem
            && !(item instanceof Loader)
    }

    function giveBack() {
        if (root.showing)
            return
        const kept = root.keeps
        root.keeps = null
        // Gone from view meanwhile with its screen (another screen came), the
        // fallback went too: the keyboard stays where it fell.
        if (root.canTake(kept))
            kept.forceActiveFocus(Qt.PopupFocusReason)
        else if (root.canTake(root.fallback))
            root.fallback.forceActiveFocus(Qt.PopupFocusReason)
    }

    onShowingChanged: {
        if (showing) {
            // Kept from a layer that came back before the keyboard was given back.
            if (!keeps)
                keeps = lastOutside
        } else {
            // Once what the layer covered shows again: a hidden item takes no keys.
            Qt.callLater(root.giveBack)
        }
    }

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const item = root.Window.window.activeFocusItem
            // While the layer shows, the keyboard falls back to scopes
            // outside it as its parts go: those are not where the player was.
            if (item && !root.showing && !root.inLayers(item))
                root.lastOutside = item
        }
    }
}
