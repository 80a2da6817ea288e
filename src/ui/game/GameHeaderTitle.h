// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "localization/L10n.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quorvane {

// The texts of the game screen header's title group: a breadcrumb of the
// chapter title and the level number, the level name line and the label a
// screen reader speaks for the whole group. Texts are the header's own
// English literals; names and titles are shown verbatim.
struct GameHeaderTitle {
    std::optional<std::int64_t> chapterNumber;
    std::optional<std::int64_t> levelNumber;
    std::optional<std::string> levelName;
    std::optional<std::string> chapterTitle;

    // The chevron between the chapter title and the level text, only when
    // both are shown.
    bool showsSeparator() const { return chapterTitle.has_value() && levelNumber.has_value(); }
    // "Level 5"; nothing without a level number.
    std::optional<std::string> levelText() const;
    // The level name, or "Current level".
    std::string nameLine() const;
    // The chapter title, else "Chapter N"; then "Level N"; then the name
    // line; joined by ", ".
    std::string accessibilityLabel() const;

    // The title key of a chapter from the fixed chapter table; none for a
    // chapter the table does not hold.
    static std::optional<L10n> chapterTitleKey(std::int64_t chapter);
};

} // namespace quorvane
