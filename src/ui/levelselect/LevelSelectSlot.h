// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "localization/L10n.h"
#include "ui/levelselect/BoardVector.h"
#include "ui/levelselect/LevelThumbnail.h"

#include <string>

namespace quorvane {

// One glass cube of the level board and what it shows. Completion and
// unlocking are independent: a locked level can carry the star badge.
struct LevelSelectSlot {
    static constexpr int count = 16;
    static constexpr double spacing = 1.7;
    static constexpr double chamferRadius = 0.025;
    static constexpr BoardVector tilt{-0.14, 0.16, 0}; // Euler angles, the same for every slot

    // Within the slot.
    static constexpr BoardVector badgePosition{0.329, 0.329, -0.53};
    static constexpr double badgeSide = 0.26;
    static constexpr double badgeOutlineSide = 0.182;
    static constexpr BoardVector lockIconPosition{0, 0, -0.53};
    static constexpr double lockIconSide = 0.4;

    std::string name; // "level_1" ... "level_16", never the level's id
    std::string levelID;
    L10n nameKey{};
    BoardVector position;
    bool completed = false;
    bool unlocked = false;
    LevelThumbnail thumbnail;

    bool showsBadge() const { return completed; }
    bool showsLock() const { return !unlocked; }
    // BoardMask::openThumbnail or BoardMask::lockedThumbnail.
    int thumbnailMask() const;

    // Slot index 0 is the top left, 3 the top right, 15 the bottom right.
    static BoardVector positionOf(int index);
    // "level_" and the slot number, index + 1.
    static std::string nameOf(int index);
};

} // namespace quorvane
