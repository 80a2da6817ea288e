// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/story/TutorialPage.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quorvane {

// The tutorial that opens a level, as pages in display order.
struct LevelTutorial {
    std::string levelID;
    std::vector<TutorialPage> pages;

    bool operator==(const LevelTutorial&) const = default;

    // The game's tutorials by level identifier: the first level of each
    // chapter has one. Built once; constant.
    static const std::map<std::string, LevelTutorial, std::less<>>& byLevelID();
};

} // namespace quorvane
