// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Centres `target` on `position` (in its parent's coordinates) while `apply`
// is true; while false it leaves the item wherever its layout puts it. A root
// block sits at its canvas position, a child block where its parent's face
// lays it out.
QtObject {
    id: root

    required property Item target
    property point position
    property bool apply: false

    property Binding placeX: Binding {
        target: root.target
        property: "x"
        value: root.position.x - root.target.width / 2
        when: root.apply
        restoreMode: Binding.RestoreBindingOrValue
    }

    property Binding placeY: Binding {
        target: root.target
        property: "y"
        value: root.position.y - root.target.height / 2
        when: root.apply
        restoreMode: Binding.RestoreBindingOrValue
    }
}
