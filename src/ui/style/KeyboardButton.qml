// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Templates as T
import Quorvane.UI

// What every push button of the game does with the keyboard: Tab reaches it,
// Space or Return presses it, and while it has the keyboard it carries the
// focus mark, so that the button a key will press is the one drawn so. A
// click leaves the keyboard where it was: a pointer's press marks nothing.
// The styles draw the rest.
T.Button {
    id: control

    // The radius of the shape the style draws, for the mark around it.
    property real cornerRadius: 12

    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    FocusMark {
        shown: control.activeFocus
        cornerRadius: control.cornerRadius
    }
}
