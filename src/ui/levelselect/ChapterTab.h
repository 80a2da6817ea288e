// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "localization/L10n.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace quorvane {

// One chapter's tab under the level board: its header, whether it can be
// chosen, its story-fragment counter and whether it carries the selection bar.
struct ChapterTab {
    std::int64_t number = 0;
    L10n titleKey{};
    L10n subtitleKey{};
    bool isAvailable = false;
    bool isSelected = false;
    // Shown only for an available chapter with fragments in the catalogue.
    bool showsFragmentCounter = false;
    int seenFragments = 0;
    int totalFragments = 0;

    // Every chapter header in order; the chosen chapter's tab is selected.
    static std::vector<ChapterTab> all(std::int64_t chosenChapter, const std::set<std::string>& seenFragmentIDs);

    friend bool operator==(const ChapterTab&, const ChapterTab&) = default;
};

} // namespace quorvane
