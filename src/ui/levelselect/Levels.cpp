// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/levelselect/Levels.h"

#include "game/levels/GameLevel.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace quorvane {
namespace {

// The catalogue's own level of exactly this id; the stand-ins the catalogue
// makes up for chapters without levels are not levels here.
const GameLevel* catalogueLevel(std::string_view levelID)
{
    const auto& levels = GameLevel::allLevels();
    const auto found = std::find_if(levels.begin(), levels.end(),
                                    [&](const GameLevel& level) { return level.id == levelID; });
    return found == levels.end() ? nullptr : &*found;
}

std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator)
{
    // The pieces are views into the caller's text and stay usable only as long as it does.
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const auto at = text.find(separator);
        // With no separator left, at is npos and substr takes the whole remainder. "a--l3" split
        // at '-' gives "a" and "l3".
        const std::string_view piece = text.substr(0, at);
        if (!piece.empty())
            pieces.push_back(piece);
        if (at == std::string_view::npos)
            break;
        text.remove_prefix(at + 1);
    }
    return pieces;
}

// A whole decimal integer with an optional sign that fits in 64 bits.
std::optional<std::int64_t> decimalInteger(std::string_view text)
{
    // std::from_chars accepts a leading minus but no plus, so the plus is dropped first.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, as in "12x"; the error check catches text without
    // digits and values beyond 64 bits.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::int64_t Levels::levelOrder(std::string_view levelID)
{
    if (const GameLevel* level = catalogueLevel(levelID))
        return level->order;
    const auto pieces = nonEmptyPieces(levelID, '-');
    // "c2-l7" passes with the pieces "c2" and "l7" and yields 7; a bare "l" has no number and
    // falls back to 1.
    if (pieces.size() != 2 || !pieces[1].starts_with('l') || pieces[1].size() == 1)
        return 1;
    const auto value = decimalInteger(pieces[1].substr(1));
    // A parsed zero is raised to 1, so "c2-l0" gives the same order as an unreadable id.
    return value ? std::max<std::int64_t>(*value, 1) : 1;
}

Levels::SelectedLevel Levels::selectedLevel(std::int64_t chapter, std::string levelID, std::string levelName,
                                            ColorGrid imageData)
{
    const GameLevel* level = catalogueLevel(levelID);
    SelectedLevel selected;
    selected.chapter = chapter;
    // The order must be read before levelID is moved into the record below.
    selected.levelOrder = levelOrder(levelID);
    selected.is3D = level ? level->is3D : true;
    selected.levelID = std::move(levelID);
    selected.levelName = std::move(levelName);
    selected.imageData = std::move(imageData);
    return selected;
}

std::int64_t Levels::clampedChapter(std::int64_t chapter, std::int64_t chapterCount)
{
    // std::clamp requires its lower bound not to exceed its upper one, which the inner max ensures
    // for a count of 0 or less. Chapter 9 of 5 gives 5.
    return std::clamp<std::int64_t>(chapter, 1, std::max<std::int64_t>(chapterCount, 1));
}

} // namespace quorvane
