// SPDX-License-Identifier: GPL-3.0-or-later
pragma Singleton
import QtQml

// The components a placed block's view makes the parts of its face from
// that make nothing themselves, one of each for every view on the
// workspace: declared inside the view, a component is one more object in
// each of hundreds of views, and each keeps what it used to make its last
// object. The swatch and the value label are given their view as `view`.
// Made from their files, so that those may name this type.
QtObject {
    readonly property Component colorSwatch: Qt.createComponent("BlockColorSwatch.qml")
    readonly property Component valueLabel: Qt.createComponent("BlockValueLabel.qml")
    readonly property Component faceLabel: Qt.createComponent("BlockFaceLabel.qml")
}
