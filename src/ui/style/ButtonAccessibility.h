// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvane {

// What a screen reader learns of the game's buttons (every Qt Quick
// Templates button: the glass buttons, the chapter tabs): their Accessible
// name, description and role, and a state that says when they are disabled,
// pressed, checked, hidden or focused. Qt 6.4 reports a disabled button as
// enabled. Each button is one element; its label is its name.
struct ButtonAccessibility {
    // Once, before the first window: later calls do nothing.
    static void install();
};

} // namespace quorvane
