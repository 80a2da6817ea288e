// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/levelselect/LevelSelectSlot.h"

#include "ui/levelselect/LevelSelectLights.h"

namespace quorvane {

// Derives a slot's light mask, board position and node name from its unlocked flag or index.
int LevelSelectSlot::thumbnailMask() const
{
    return unlocked ? BoardMask::openThumbnail : BoardMask::lockedThumbnail;
}

BoardVector LevelSelectSlot::positionOf(int index)
{
    // Integer division gives the row: index 6 is column 2, row 1, so x and y are both 0.5 * 1.7 =
    // 0.85.
    return {(index % 4 - 1.5) * spacing, (1.5 - index / 4) * spacing, 0};
}

std::string LevelSelectSlot::nameOf(int index)
{
    return "level_" + std::to_string(index + 1);
}

} // namespace quorvane
