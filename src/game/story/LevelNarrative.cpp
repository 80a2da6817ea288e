// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/story/LevelNarrative.h"

#include <vector>

namespace quorvane {

namespace {

// Built on first use rather than at static initialisation, so a lookup from
// any other static initialiser is safe.
const std::vector<LevelNarrative>& table()
{
    using enum StoryFontStyle;
    // Rows are filled by position, in the order the struct declares its fields: id, chapter, order
    // within the chapter, title, flavor, font style, illustration. Chapter and order repeat what
    // the id says, and nothing compares them, so a new or renumbered row must change all three
    // together. The title and flavor keys have the same type, so swapping them would still
    // compile. The last field is std::nullopt where a level has no picture, which differs from an
    // empty name.
    static const std::vector<LevelNarrative> narratives{
        {"ch1-l01", 1, 1, L10n::narrativeCh1L01Title, L10n::narrativeCh1L01Flavor, memoir, "story/story_lamp"},
        {"ch1-l02", 1, 2, L10n::narrativeCh1L02Title, L10n::narrativeCh1L02Flavor, memoir, "story/story_drawbook"},
        {"ch1-l03", 1, 3, L10n::narrativeCh1L03Title, L10n::narrativeCh1L03Flavor, memoir, "story/story_stairs"},
        {"ch1-l04", 1, 4, L10n::narrativeCh1L04Title, L10n::narrativeCh1L04Flavor, memoir, "story/story_window"},
        {"ch1-l05", 1, 5, L10n::narrativeCh1L05Title, L10n::narrativeCh1L05Flavor, memoir, "story/story_paper"},
        {"ch1-l06", 1, 6, L10n::narrativeCh1L06Title, L10n::narrativeCh1L06Flavor, memoir, "story/story_butterfly"},
        {"ch1-l07", 1, 7, L10n::narrativeCh1L07Title, L10n::narrativeCh1L07Flavor, memoir, "story/story_curtain"},
        {"ch1-l08", 1, 8, L10n::narrativeCh1L08Title, L10n::narrativeCh1L08Flavor, memoir, "story/story_chessboard"},
        {"ch1-l09", 1, 9, L10n::narrativeCh1L09Title, L10n::narrativeCh1L09Flavor, memoir, "story/story_shelf"},
        {"ch1-l10", 1, 10, L10n::narrativeCh1L10Title, L10n::narrativeCh1L10Flavor, memoir, "story/story_bed"},
        {"ch1-l11", 1, 11, L10n::narrativeCh1L11Title, L10n::narrativeCh1L11Flavor, memoir, "story/story_carpet"},
        {"ch1-l12", 1, 12, L10n::narrativeCh1L12Title, L10n::narrativeCh1L12Flavor, memoir, "story/story_block"},
        {"ch1-l13", 1, 13, L10n::narrativeCh1L13Title, L10n::narrativeCh1L13Flavor, memoir, "story/story_box"},
        {"ch1-l14", 1, 14, L10n::narrativeCh1L14Title, L10n::narrativeCh1L14Flavor, memoir, "story/story_picture"},
        {"ch1-l15", 1, 15, L10n::narrativeCh1L15Title, L10n::narrativeCh1L15Flavor, memoir, "story/story_kite"},
        {"ch1-l16", 1, 16, L10n::narrativeCh1L16Title, L10n::narrativeCh1L16Flavor, memoir, "story/story_globe"},
        // Only the first three levels of chapter 2 have an illustration.
        {"ch2-l01", 2, 1, L10n::narrativeCh2L01Title, L10n::narrativeCh2L01Flavor, terminal, "story/story_3d_pilar"},
        {"ch2-l02", 2, 2, L10n::narrativeCh2L02Title, L10n::narrativeCh2L02Flavor, terminal, "story/story_3d_cube_line"},
        {"ch2-l03", 2, 3, L10n::narrativeCh2L03Title, L10n::narrativeCh2L03Flavor, terminal, "story/story_3d_cross"},
        {"ch2-l04", 2, 4, L10n::narrativeCh2L04Title, L10n::narrativeCh2L04Flavor, terminal, std::nullopt},
        {"ch2-l05", 2, 5, L10n::narrativeCh2L05Title, L10n::narrativeCh2L05Flavor, terminal, std::nullopt},
        {"ch2-l06", 2, 6, L10n::narrativeCh2L06Title, L10n::narrativeCh2L06Flavor, terminal, std::nullopt},
        {"ch2-l07", 2, 7, L10n::narrativeCh2L07Title, L10n::narrativeCh2L07Flavor, terminal, std::nullopt},
        {"ch2-l08", 2, 8, L10n::narrativeCh2L08Title, L10n::narrativeCh2L08Flavor, terminal, std::nullopt},
        {"ch2-l09", 2, 9, L10n::narrativeCh2L09Title, L10n::narrativeCh2L09Flavor, terminal, std::nullopt},
        {"ch2-l10", 2, 10, L10n::narrativeCh2L10Title, L10n::narrativeCh2L10Flavor, terminal, std::nullopt},
        {"ch2-l11", 2, 11, L10n::narrativeCh2L11Title, L10n::narrativeCh2L11Flavor, terminal, std::nullopt},
        {"ch2-l12", 2, 12, L10n::narrativeCh2L12Title, L10n::narrativeCh2L12Flavor, terminal, std::nullopt},
        {"ch2-l13", 2, 13, L10n::narrativeCh2L13Title, L10n::narrativeCh2L13Flavor, terminal, std::nullopt},
        {"ch2-l14", 2, 14, L10n::narrativeCh2L14Title, L10n::narrativeCh2L14Flavor, terminal, std::nullopt},
        {"ch2-l15", 2, 15, L10n::narrativeCh2L15Title, L10n::narrativeCh2L15Flavor, terminal, std::nullopt},
        {"ch2-l16", 2, 16, L10n::narrativeCh2L16Title, L10n::narrativeCh2L16Flavor, terminal, std::nullopt},
    };
    // The reference stays valid after the call because the vector is static, and since it is
    // const, callers can only read the rows.
    return narratives;
}

} // namespace

// Scans the rows from the top and returns a copy of the first match, so the caller's result is
// independent of the table. For "ch2-l04" it passes the 16 rows of chapter 1 and three of chapter
// 2, then returns the 20th, whose illustration is empty. With 32 rows a plain scan is enough and
// the rows need no particular order.
std::optional<LevelNarrative> LevelNarrative::forLevelID(std::string_view levelID)
{
    for (const LevelNarrative& narrative : table()) {
        // The whole id must match, including case and leading zeros: "ch1-l1" does not find
        // "ch1-l01". If two rows shared an id, the later one would never be returned.
        if (narrative.id == levelID)
            return narrative;
    }
    // An empty or unknown id ends here as an ordinary result, without an exception.
    return std::nullopt;
}

} // namespace quorvane
