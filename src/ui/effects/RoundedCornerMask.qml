// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// A layer effect that cuts its source to a rounded rectangle of the item's size.
ShaderEffect {
    property var source
    property real radius: 0
    readonly property size size: Qt.size(width, height)

    fragmentShader: "qrc:/Quorvane/UI/effects/RoundedCornerMask.frag.qsb"
}
