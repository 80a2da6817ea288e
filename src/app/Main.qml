// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

Window {
    id: root

    width: 1280
    height: 800
    minimumWidth: 960
    minimumHeight: 640
    visible: true
    title: "Quorvane"
    color: "#0b0d12"
}
