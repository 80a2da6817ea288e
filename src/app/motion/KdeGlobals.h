// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/motion/MotionSetting.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// KDE's shared settings files ("kdeglobals"), read as KDE reads them for the
// one entry the game follows: AnimationDurationFactor in the [KDE] group,
// where 0 turns animations off.
class KdeGlobals {
public:
    // What one file says. Comments, other groups and sub-groups ([KDE][x])
    // are skipped; flags such as [$i] after a group or key are allowed; of
    // repeated entries the last counts, as it does for KDE.
    static MotionSetting animationSetting(std::string_view fileText);

    // The files from the most important (the player's own) to the least
    // (the system's defaults): the first that says something decides.
    static MotionSetting animationSetting(const std::vector<std::string>& fileTextsMostImportantFirst);
};

} // namespace quorvane
