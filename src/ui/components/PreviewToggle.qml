// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// The "Pretty Math" switch: shows showPretty and flips it, nothing more. The
// host keeps the value by binding to showPretty or through an alias.
Switch {
    id: root

    property bool showPretty: false

    text: qsTr("Pretty Math")
    checked: showPretty
    onToggled: showPretty = checked
}
