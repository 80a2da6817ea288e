// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/story/TutorialContentBlock.h"

#include <string>
#include <vector>

namespace quorvane {

struct TutorialPage {
    std::string id; // the level identifier, "-p" and the page number from 1
    std::vector<TutorialContentBlock> blocks; // shown top to bottom

    bool operator==(const TutorialPage&) const = default;
};

} // namespace quorvane
