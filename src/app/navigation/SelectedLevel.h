// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/levels/ColorGrid.h"
#include "game/levels/GameLevel.h"
#include "ui/game/GameScreenLevel.h"

#include <cstdint>
#include <string>

namespace quorvane {

// A level as level selection hands it on: the chapter of the page it was
// picked on, its order, identifier, name in the language of that moment,
// target picture and whether it is a solid. Equal when all six are equal.
struct SelectedLevel {
    std::int64_t chapter = 1;
    std::int64_t levelOrder = 1;
    std::string levelID;
    std::string levelName;
    ColorGrid imageData;
    bool is3D = false;

    static SelectedLevel from(const GameLevel& level, std::string levelName)
    {
        return {level.chapter, level.order, level.id, std::move(levelName), level.targetGrid, level.is3D};
    }
    GameScreenLevel toGameScreenLevel() const { return {chapter, levelOrder, levelID, levelName, imageData, is3D}; }

    friend bool operator==(const SelectedLevel&, const SelectedLevel&) = default;
};

} // namespace quorvane
