// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/levels/GameLevel.h"
#include "ui/game/GameScreenLevel.h"

#include <string>

namespace quorvane {

// A level as level selection hands it on: the chapter of the page it was
// picked on, its order, identifier, name in the language of that moment,
// target picture and whether it is a solid. The level screen shows exactly
// this, so both share one type; equal when all six fields are equal.
using SelectedLevel = GameScreenLevel;

inline SelectedLevel makeSelectedLevel(const GameLevel& level, std::string levelName)
{
    return {level.chapter, level.order, level.id, std::move(levelName), level.targetGrid, level.is3D};
}

} // namespace quorvane
