// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/levels/ColorGrid.h"

#include <cstdint>
#include <string>

namespace quorvane {

// The level a game screen shows, as the shell selected it.
struct GameScreenLevel {
    std::int64_t chapter = 1;
    std::int64_t levelOrder = 1;
    std::string levelID;
    std::string levelName;
    ColorGrid imageData; // the target picture
    bool is3D = false;

    friend bool operator==(const GameScreenLevel&, const GameScreenLevel&) = default;
};

} // namespace quorvane
