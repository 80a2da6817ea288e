// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import Quorvane.UI

// A menu over the whole window: a dimmed backdrop that takes every click (so
// nothing beneath can be pressed, and it closes nothing) and a glass panel
// with a heading and one full-width button per item. It only reports the
// item pressed, and Escape pressed inside it.
Item {
    id: root

    // The localizer's texts by key string.
    required property var texts
    required property string titleKey
    // Items as maps of id, titleKey, hintKey and icon (a symbol name, or empty).
    required property var options
    // The screen beneath, blurred behind the panel.
    property Item backdrop: null

    signal chosen(var item)
    // Escape with the keyboard in the menu: its owner closes it.
    signal escaped

    // For its owner as it comes: the keyboard goes to the first button.
    function takeKeyboard() {
        const button = buttons.itemAt(0)
        if (button)
            button.forceActiveFocus(Qt.PopupFocusReason)
    }

    Keys.onEscapePressed: root.escaped()

    function text(key) {
        const value = root.texts[key]
        return value === undefined ? key : value
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(ThemeColor.backgroundOverlay.r, ThemeColor.backgroundOverlay.g, ThemeColor.backgroundOverlay.b, 0.25)
        Accessible.ignored: true
    }
    MouseArea {
        objectName: "menuBackdrop"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: (wheel) => wheel.accepted = true
    }

    GlassPanel {
        id: panel
        objectName: "menuPanel"

        anchors.centerIn: parent
        width: Math.min(400, root.width - 32)
        height: column.implicitHeight + 96
        floating: true
        backdrop: root.backdrop
        Accessible.role: Accessible.Pane
        Accessible.name: root.text("menu_title")
        Accessible.description: root.text("menu_panel_hint")

        Column {
            id: column

            anchors.centerIn: parent
            width: panel.width - 96
            spacing: 32

            Text {
                objectName: "menuHeading"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.text(root.titleKey)
                textFormat: Text.PlainText
                font.pixelSize: TextStyles.title2
                font.weight: Font.DemiBold
                color: ThemeColor.primaryText
            }

            Repeater {
                id: buttons
                model: root.options

                delegate: GlassButtonStyle {
                    required property var modelData

                    objectName: "menuItem_" + modelData.id
                    width: column.width
                    text: root.text(modelData.titleKey)
                    icon.source: modelData.icon !== "" ? SymbolIcons.url(modelData.icon) : ""
                    Accessible.name: root.text(modelData.titleKey)
                    Accessible.description: root.text(modelData.hintKey)
                    onClicked: root.chosen(modelData)
                }
            }
        }
    }

    Rectangle {
        anchors.fill: panel
        color: "transparent"
        radius: panel.cornerRadius
        border.width: 1
        border.color: ThemeColor.highlight
    }
}
