// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// The "Pretty Math" switch: it shows the host's showPretty and hands a flip
// back through showPrettyEdited(), which the host writes into its own value.
// It stores nothing itself.
Switch {
    id: root

    required property bool showPretty

    signal showPrettyEdited(bool showPretty)

    text: qsTr("Pretty Math")
    checked: showPretty
    onToggled: showPrettyEdited(checked)
}
