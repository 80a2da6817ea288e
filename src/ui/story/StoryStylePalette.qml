// SPDX-License-Identifier: GPL-3.0-or-later
pragma Singleton
import QtQuick
import Quorvane.UI

// The two looks of the story views by font style name: "memoir" is warm
// serif text, "terminal" green monospaced text.
QtObject {
    function isTerminal(style) { return style === "terminal" }
    function accent(style) { return isTerminal(style) ? Qt.rgba(0.2, 0.8, 0.2, 1) : Qt.rgba(0.72, 0.58, 0.38, 1) }
    function text(style) { return isTerminal(style) ? Qt.rgba(0.2, 0.9, 0.2, 1) : Qt.rgba(0.85, 0.75, 0.58, 1) }
    function fontFamily(style) { return isTerminal(style) ? FontFamilies.monospace : FontFamilies.serif }
    function primaryButtonOpacity(style) { return isTerminal(style) ? 0.2 : 0.25 }
    function secondaryButtonOpacity(style) { return isTerminal(style) ? 0.1 : 0.12 }
    // The chapter whose narrative backdrop matches the look.
    function backdropChapter(style) { return isTerminal(style) ? 2 : 1 }
}
