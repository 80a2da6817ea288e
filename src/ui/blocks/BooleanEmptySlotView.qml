// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// The empty slot of a boolean socket: the empty slot's design on the notched
// outline that conditions plug into.
EmptySlot {
    notched: true
}
