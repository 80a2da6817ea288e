// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/levelselect/Levels.h"

#include <optional>

namespace quorvane {

// The screen the window shows: the title screen, level selection, or a level
// being played (with the level as it was handed over).
struct GameViewState {
    enum class Kind { loading, levelSelection, playing };

    Kind kind = Kind::loading;
    std::optional<Levels::SelectedLevel> level; // present exactly while playing

    static GameViewState loading() { return {Kind::loading, std::nullopt}; }
    static GameViewState levelSelection() { return {Kind::levelSelection, std::nullopt}; }
    static GameViewState playing(Levels::SelectedLevel level) { return {Kind::playing, std::move(level)}; }

    friend bool operator==(const GameViewState&, const GameViewState&) = default;
};

} // namespace quorvane
