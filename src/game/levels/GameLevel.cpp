// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/levels/GameLevel.h"

#include "core/NumberText.h"
#include "game/levels/TargetPictures.h"

#include <algorithm>
#include <array>

namespace quorvane {
namespace {

// Builds the level catalogue on first use and answers queries from it. buildChapter fills one
// static list per chapter, and allLevels joins copies of both into the global order that decides
// which level follows and which is open. nextLevel and isUnlocked find their position by the exact
// id text, while lookup also falls back on the parsed numbers and on placeholders. The static
// lists are never changed after they are built, so references to them stay good while the program
// runs.
constexpr std::int64_t levelsPerChapter = 16;

using ChapterNameKeys = std::array<L10n, levelsPerChapter>;

// Position decides the level: entry 0 names order 1. A short list would still compile, leaving
// value-initialised keys at its end.
constexpr ChapterNameKeys chapter1NameKeys{
    L10n::narrativeCh1L01Title, L10n::narrativeCh1L02Title, L10n::narrativeCh1L03Title,
    L10n::narrativeCh1L04Title, L10n::narrativeCh1L05Title, L10n::narrativeCh1L06Title,
    L10n::narrativeCh1L07Title, L10n::narrativeCh1L08Title, L10n::narrativeCh1L09Title,
    L10n::narrativeCh1L10Title, L10n::narrativeCh1L11Title, L10n::narrativeCh1L12Title,
    L10n::narrativeCh1L13Title, L10n::narrativeCh1L14Title, L10n::narrativeCh1L15Title,
    L10n::narrativeCh1L16Title,
};

constexpr ChapterNameKeys chapter2NameKeys{
    L10n::narrativeCh2L01Title, L10n::narrativeCh2L02Title, L10n::narrativeCh2L03Title,
    L10n::narrativeCh2L04Title, L10n::narrativeCh2L05Title, L10n::narrativeCh2L06Title,
    L10n::narrativeCh2L07Title, L10n::narrativeCh2L08Title, L10n::narrativeCh2L09Title,
    L10n::narrativeCh2L10Title, L10n::narrativeCh2L11Title, L10n::narrativeCh2L12Title,
    L10n::narrativeCh2L13Title, L10n::narrativeCh2L14Title, L10n::narrativeCh2L15Title,
    L10n::narrativeCh2L16Title,
};

std::vector<GameLevel> buildChapter(std::int64_t chapter, const ChapterNameKeys& nameKeys, bool is3D)
{
    std::vector<GameLevel> levels;
    levels.reserve(levelsPerChapter);
    for (std::int64_t order = 1; order <= levelsPerChapter; ++order) {
        std::string id = GameLevel::makeID(chapter, order);
        // The picture is fetched while id still holds its text, since the next statement moves it
        // away; the level then stores its own copy of the grid.
        const ColorGrid& picture = TargetPictures::forLevel(id);
        levels.push_back({std::move(id), chapter, order, nameKeys[static_cast<std::size_t>(order - 1)],
                          picture, is3D});
    }
    return levels;
}

// Index of the exact id in the global order.
std::optional<std::size_t> globalIndex(std::string_view id)
{
    const auto& levels = GameLevel::allLevels();
    const auto found = std::find_if(levels.begin(), levels.end(),
                                    [&](const GameLevel& level) { return level.id == id; });
    if (found == levels.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - levels.begin());
}

} // namespace

std::string GameLevel::makeID(std::int64_t chapter, std::int64_t order)
{
    // 5 becomes "05", while 10 and 123 stay as they are; a negative order gets no padding either.
    const bool padded = order >= 0 && order < 10;
    return "ch" + std::to_string(chapter) + "-l" + (padded ? "0" : "") + std::to_string(order);
}

std::optional<GameLevel::Number> GameLevel::parseLevelID(std::string_view id)
{
    // Empty pieces before the first "-" do not count; everything after that
    // "-", further dashes included, is the second piece.
    const auto start = id.find_first_not_of('-');
    if (start == std::string_view::npos)
        return std::nullopt;
    id.remove_prefix(start);
    const auto dash = id.find('-');
    // Turns away "ch1", which has no dash, and "ch1-", which has nothing after it.
    if (dash == std::string_view::npos || dash + 1 == id.size())
        return std::nullopt;
    std::string_view chapterPiece = id.substr(0, dash);
    std::string_view orderPiece = id.substr(dash + 1);

    // The prefixes are case-sensitive. This check also guarantees that the substr calls below
    // start within their pieces, as substr throws when it starts past the end.
    if (!chapterPiece.starts_with("ch") || !orderPiece.starts_with("l"))
        return std::nullopt;
    const auto chapter = parseDecimalInt64(chapterPiece.substr(2));
    const auto order = parseDecimalInt64(orderPiece.substr(1));
    if (!chapter || !order || *chapter < 1 || *order < 1)
        return std::nullopt;
    return Number{*chapter, *order};
}

const std::vector<GameLevel>& GameLevel::chapter1Levels()
{
    static const std::vector<GameLevel> levels = buildChapter(1, chapter1NameKeys, false);
    return levels;
}

const std::vector<GameLevel>& GameLevel::chapter2Levels()
{
    static const std::vector<GameLevel> levels = buildChapter(2, chapter2NameKeys, true);
    return levels;
}

const std::vector<GameLevel>& GameLevel::allLevels()
{
    // Appending chapter 2 after chapter 1 makes "ch2-l01" follow "ch1-l16", both for nextLevel and
    // for unlocking.
    static const std::vector<GameLevel> levels = [] {
        std::vector<GameLevel> all = chapter1Levels();
        const auto& second = chapter2Levels();
        all.insert(all.end(), second.begin(), second.end());
        return all;
    }();
    return levels;
}

std::vector<GameLevel> GameLevel::levelsInChapter(std::int64_t chapter)
{
    std::vector<GameLevel> levels;
    for (const GameLevel& level : allLevels())
        if (level.chapter == chapter)
            levels.push_back(level);
    std::stable_sort(levels.begin(), levels.end(),
                     [](const GameLevel& a, const GameLevel& b) { return a.order < b.order; });
    if (!levels.empty())
        return levels;

    // Reached for any chapter number without levels. Only the id and chapter change, so a
    // placeholder keeps chapter 1's order, name, picture and flat is3D flag.
    for (const GameLevel& model : chapter1Levels()) {
        GameLevel placeholder = model;
        placeholder.id = makeID(chapter, model.order);
        placeholder.chapter = chapter;
        levels.push_back(std::move(placeholder));
    }
    return levels;
}

std::optional<GameLevel> GameLevel::lookup(std::string_view id)
{
    // Placeholders are not in the global list, so only the fallback below can find them.
    if (const auto index = globalIndex(id))
        return allLevels()[*index];
    // "ch1-l5" fails the exact search, parses to (1, 5) and so finds "ch1-l05"; "ch1-l17" parses
    // too but matches no order.
    const auto number = parseLevelID(id);
    if (!number)
        return std::nullopt;
    // The loop keeps the returned list alive and owns it, so the match can be moved out rather
    // than copying its whole grid.
    for (GameLevel& level : levelsInChapter(number->chapter))
        if (level.order == number->order)
            return std::move(level);
    return std::nullopt;
}

std::optional<GameLevel> GameLevel::nextLevel(std::string_view id)
{
    const auto index = globalIndex(id);
    // The size is compared with index + 1, as subtracting from an unsigned size could wrap.
    if (!index || *index + 1 >= allLevels().size())
        return std::nullopt;
    return allLevels()[*index + 1];
}

bool GameLevel::isUnlocked(std::string_view id, const std::set<std::string>& completedLevelIDs)
{
    // Spelling matters here: "ch1-l1" counts as locked although lookup finds a level for it.
    const auto index = globalIndex(id);
    if (!index)
        return false;
    // Testing for 0 first keeps index - 1 from wrapping below the start of the list.
    return *index == 0 || completedLevelIDs.contains(allLevels()[*index - 1].id);
}

std::set<std::string> GameLevel::unlockedLevelIDs(const std::set<std::string>& completedLevelIDs)
{
    std::set<std::string> unlocked;
    const auto& levels = allLevels();
    // Same rule as isUnlocked, in one pass: with "ch1-l01" and "ch1-l05" completed, levels 1, 2
    // and 6 of chapter 1 are open.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (i == 0 || completedLevelIDs.contains(levels[i - 1].id))
            unlocked.insert(levels[i].id);
    return unlocked;
}

} // namespace quorvane
