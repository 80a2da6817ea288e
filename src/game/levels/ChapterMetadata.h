// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "localization/L10n.h"

#include <array>
#include <cstdint>

namespace quorvane {

// The header of one chapter as the level-select, game and story views show it.
struct ChapterMetadata {
    std::int64_t number = 0;
    L10n titleKey{};
    L10n subtitleKey{};
    bool isAvailable = false;

    // Four chapters, of which only the first two hold levels.
    static const std::array<ChapterMetadata, 4> all;
};

inline constexpr std::array<ChapterMetadata, 4> ChapterMetadata::all{{
    {1, L10n::chapter1Title, L10n::chapter1Subtitle, true},
    {2, L10n::chapter2Title, L10n::chapter2Subtitle, true},
    {3, L10n::chapter3Title, L10n::chapter3Subtitle, false},
    {4, L10n::chapter4Title, L10n::chapter4Subtitle, false},
}};

} // namespace quorvane
