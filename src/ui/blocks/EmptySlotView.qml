// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// The empty slot of every socket that is not boolean: a rounded outline whose
// colour, width, glow and scale say what a dragged block would do here.
EmptySlot {
    notched: false
}
