// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Moves an item sideways by amount * sin(animatableData * pi * shakesPerUnit):
// as animatableData runs from one whole number to the next the item sweeps
// shakesPerUnit half-waves and ends where it started. Use it as a transform.
Translate {
    property real amount: 0
    property int shakesPerUnit: 0
    property real animatableData: 0

    x: amount * Math.sin(animatableData * Math.PI * shakesPerUnit)
    y: 0
}
