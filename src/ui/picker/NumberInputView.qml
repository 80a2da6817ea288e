// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Quorvane.UI

// A text field for one number in the player's locale notation, titled
// "Number". It starts showing `value`; every edit that spells a number
// reports it through edited(), and Return reports submitted(). Text that is
// no number reports nothing, turns `acceptable` false and says so under the
// field, so the last number read is never mistaken for what the player typed.
// The field takes the keyboard first and is drawn with the focus mark while
// it has it.
Column {
    id: root

    required property real value
    readonly property bool acceptable: NumberFieldFormat.parse(field.text) !== undefined

    signal edited(real value)
    signal submitted

    spacing: 4

    TextField {
        id: field

        objectName: "numberField"
        focus: true
        width: root.width
        height: Math.max(44, implicitHeight)
        placeholderText: qsTr("Number")
        Accessible.name: qsTr("Number")
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        Component.onCompleted: text = NumberFieldFormat.text(root.value)
        onTextEdited: {
            const number = NumberFieldFormat.parse(text)
            if (number !== undefined)
                root.edited(number)
        }
        onAccepted: root.submitted()

        FocusMark {
            shown: field.activeFocus
            cornerRadius: 4
        }
    }

    Text {
        objectName: "notANumberMessage"
        visible: !root.acceptable
        text: qsTr("Not a number")
        textFormat: Text.PlainText
        color: ThemeColor.destructive
        font.pixelSize: TextStyles.caption
    }
}
