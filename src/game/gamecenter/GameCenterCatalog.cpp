// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gamecenter/GameCenterCatalog.h"

#include "core/NumberText.h"
#include "game/story/StoryFragment.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace quorvane {
namespace {

// Turns a player's completed levels and seen fragments into achievement percentages, and a level
// id into its leaderboard's name. The id sets are built on first use from the level list and the
// story catalogue, and achievementProgress intersects the player's sets with them before working
// out a percentage. The leaderboard path uses no id set: it goes by the text alone, so a
// well-formed id that names no level still gets an identifier.
std::set<std::string> idsOf(const auto& records)
{
    std::set<std::string> ids;
    for (const auto& record : records)
        ids.insert(record.id);
    return ids;
}

// The share of total that k reaches, in percent; never above 100.
double ratio(std::size_t k, std::size_t total)
{
    // An empty catalogue gives 0 rather than a division by zero.
    if (total == 0)
        return 0;
    // The casts come before the division, since integer division would give 0 for every k below
    // total: 3 of 12 is 25.
    return static_cast<double>(std::min(k, total)) / static_cast<double>(total) * 100.0;
}

std::size_t countCommon(const std::set<std::string>& known, const std::set<std::string>& given)
{
    // Walks the player's ids and looks each one up, so an unknown id adds nothing, and a set
    // cannot count an id twice.
    return static_cast<std::size_t>(std::ranges::count_if(given, [&](const std::string& id) { return known.contains(id); }));
}

} // namespace

const std::set<std::string>& GameCenterCatalog::allLevelIDs()
{
    static const std::set<std::string> ids = idsOf(GameLevel::allLevels());
    return ids;
}

const std::set<std::string>& GameCenterCatalog::chapterOneLevelIDs()
{
    static const std::set<std::string> ids = idsOf(GameLevel::chapter1Levels());
    return ids;
}

const std::set<std::string>& GameCenterCatalog::storyFragmentIDs()
{
    static const std::set<std::string> ids = idsOf(StoryFragment::catalogue());
    return ids;
}

std::vector<GameCenterCatalog::AchievementProgress>
GameCenterCatalog::achievementProgress(const std::set<std::string>& completedLevelIDs,
                                       const std::set<std::string>& seenStoryFragmentIDs)
{
    const std::size_t cleared = countCommon(allLevelIDs(), completedLevelIDs);
    // Chapter-one ids are level ids, so counting them in the completed set
    // counts them among the cleared levels.
    const std::size_t chapterOneCleared = countCommon(chapterOneLevelIDs(), completedLevelIDs);
    const std::size_t fragmentsSeen = countCommon(storyFragmentIDs(), seenStoryFragmentIDs);
    // Only this one level counts: completing ch2-l02 alone leaves the achievement at 0.
    const bool enteredSecondChapter = completedLevelIDs.contains("ch2-l01") && allLevelIDs().contains("ch2-l01");

    // The cap at 5 keeps the second entry within 100: 3 clears give 60, 7 give 100.
    return {
        {firstClear, cleared > 0 ? 100.0 : 0.0},
        {fiveClears, static_cast<double>(std::min<std::size_t>(cleared, 5)) / 5.0 * 100.0},
        {chapterOneComplete, ratio(chapterOneCleared, chapterOneLevelIDs().size())},
        {dimensionShift, enteredSecondChapter ? 100.0 : 0.0},
        {storyReader, ratio(fragmentsSeen, storyFragmentIDs().size())},
        {allClear, ratio(cleared, allLevelIDs().size())},
    };
}

std::optional<GameLevel::Number> GameCenterCatalog::leaderboardLevelNumbers(std::string_view levelID)
{
    std::vector<std::string_view> pieces;
    while (!levelID.empty()) {
        const auto dash = levelID.find('-');
        const std::string_view piece = levelID.substr(0, dash);
        if (!piece.empty())
            pieces.push_back(piece);
        // The last piece has no dash after it. Without this break, npos + 1 would wrap to 0,
        // nothing would be removed and the loop would not end.
        if (dash == std::string_view::npos)
            break;
        levelID.remove_prefix(dash + 1);
    }
    // The count is tested first because the two prefix tests index into pieces; those in turn make
    // the substr offsets below valid.
    if (pieces.size() != 2 || !pieces[0].starts_with("ch") || !pieces[1].starts_with("l"))
        return std::nullopt;
    const auto chapter = parseDecimalInt64(pieces[0].substr(2));
    const auto order = parseDecimalInt64(pieces[1].substr(1));
    if (!chapter || !order)
        return std::nullopt;
    return GameLevel::Number{*chapter, *order};
}

std::optional<std::string> GameCenterCatalog::leaderboardIdentifier(std::string_view levelID)
{
    const auto number = leaderboardLevelNumbers(levelID);
    if (!number)
        return std::nullopt;
    char text[64]; // two 64-bit numbers and the frame fit well
    // The width pads to two digits but never cuts: 3 becomes 03, 120 stays 120.
    std::snprintf(text, sizeof text, "qv_ch%02" PRId64 "_l%02" PRId64 "_time", number->chapter, number->order);
    return std::string(text);
}

} // namespace quorvane
