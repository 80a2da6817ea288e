// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/game/GameHeaderTitle.h"

#include "game/levels/ChapterMetadata.h"

#include <vector>

namespace quorvane {

// Builds the header's texts from the parts that are set, with the spoken label reusing the shown
// level text and name line.
std::optional<std::string> GameHeaderTitle::levelText() const
{
    if (!levelNumber)
        return std::nullopt;
    return "Level " + std::to_string(*levelNumber);
}

std::string GameHeaderTitle::nameLine() const
{
    return levelName.value_or("Current level");
}

std::string GameHeaderTitle::accessibilityLabel() const
{
    std::vector<std::string> parts;
    if (chapterTitle)
        parts.push_back(*chapterTitle);
    else if (chapterNumber)
        parts.push_back("Chapter " + std::to_string(*chapterNumber));
    if (const auto level = levelText())
        parts.push_back(*level);
    // This part is always there, so the list is never empty. Chapter 2 and level 5 without a title
    // or name give "Chapter 2, Level 5, Current level".
    parts.push_back(nameLine());

    std::string label;
    for (const std::string& part : parts)
        label += (label.empty() ? "" : ", ") + part;
    return label;
}

std::optional<L10n> GameHeaderTitle::chapterTitleKey(std::int64_t chapter)
{
    // A linear search; the first entry with the number wins.
    for (const ChapterMetadata& metadata : ChapterMetadata::all)
        if (metadata.number == chapter)
            return metadata.titleKey;
    return std::nullopt;
}

} // namespace quorvane
