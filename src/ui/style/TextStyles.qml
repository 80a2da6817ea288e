// SPDX-License-Identifier: GPL-3.0-or-later
pragma Singleton
import QtQuick

// Pixel sizes of the named text styles the views use.
QtObject {
    readonly property int headline: 15
    // Secondary lines a step below the headline: names, statuses, notices.
    readonly property int callout: 14
    readonly property int title2: 17
    readonly property int subheadline: 13
    readonly property int caption: 11
}
