// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/levels/LevelPalette.h"

#include "game/levels/GameLevel.h"

#include <map>
#include <utility>
#include <vector>

namespace quorvane {
namespace {

using Palette = std::set<std::string>;

// Serves both as the answer for ids without a list and as the starting set the chapter-2 tiers are
// added to. Callers get a copy, so the shared set stays as built.
const Palette& basePaletteBlockNames()
{
    // No "Number" here: constants have to be earned by the first tier.
    static const Palette names{"Color", "Equals", "Greater Than Or Equal", "Less Than Or Equal",
                               "Variable X", "Variable Y"};
    return names;
}

// std::less<> lets find take a string_view without building a std::string. The keys use the padded
// ids that GameLevel::makeID writes.
const std::map<std::string, Palette, std::less<>>& chapter1PaletteBlockNames()
{
    static const std::map<std::string, Palette, std::less<>> palettes{
        {"ch1-l01", {"Color", "AND", "Equals", "Variable X", "Variable Y", "Number"}},
        {"ch1-l02", {"Color", "Equals", "Variable X", "Variable Y"}},
        {"ch1-l03", {"Color", "Less Than Or Equal", "Variable X", "Variable Y"}},
        {"ch1-l04", {"Color", "Equals", "Variable X", "Variable Y", "Number"}},
        {"ch1-l05", {"Color", "Equals", "Add", "Variable X", "Variable Y", "Number"}},
        {"ch1-l06", {"Color", "Equals", "Add", "Variable X", "Variable Y", "Number"}},
        {"ch1-l07", {"Color", "Less Than", "Variable X", "Number"}},
        {"ch1-l08", {"Color", "Equals", "Modulo", "Add", "Variable X", "Variable Y", "Number"}},
        {"ch1-l09", {"Color", "OR", "Equals", "Variable X", "Variable Y", "Number"}},
        {"ch1-l10", {"Color", "AND", "Less Than", "Variable X", "Variable Y", "Number"}},
        {"ch1-l11", {"Color", "AND", "Greater Than Or Equal", "Less Than Or Equal", "Variable X", "Variable Y",
                     "Number"}},
        {"ch1-l12", {"Color", "AND", "Greater Than Or Equal", "Less Than Or Equal", "Variable X", "Variable Y",
                     "Number"}},
        {"ch1-l13", {"Color", "OR", "AND", "Less Than", "Greater Than Or Equal", "Variable X", "Variable Y",
                     "Number"}},
        {"ch1-l14", {"Color", "AND", "OR", "Equals", "Greater Than Or Equal", "Less Than Or Equal", "Variable X",
                     "Variable Y", "Number"}},
        {"ch1-l15", {"Color", "AND", "Greater Than Or Equal", "Less Than Or Equal", "Add", "Subtract",
                     "Variable X", "Variable Y", "Number"}},
        {"ch1-l16", {"Color", "Less Than Or Equal", "Add", "Subtract", "power_of_two", "Variable X", "Variable Y",
                     "Number"}},
    };
    return palettes;
}

// (completed levels needed, names added), in opening order.
const std::vector<std::pair<std::size_t, Palette>>& chapter2PaletteTiers()
{
    // Each entry lists only what its tier adds, so a palette is the base plus every tier reached.
    // With two levels completed that is 6 + 3 + 5 = 14 names.
    static const std::vector<std::pair<std::size_t, Palette>> tiers{
        {1, {"Number", "Greater Than", "Less Than"}},
        {2, {"Add", "Subtract", "Multiply", "Divide", "Modulo"}},
        {3, {"Variable Z", "AND", "OR", "Fraction", "Grouping"}},
        {4, {"power_of_two", "power_of_three", "square_root", "cube_root", "fourth_root"}},
        {5, {"Pi", "E", "Sin", "Cos", "Tan", "Log", "Ln"}},
    };
    return tiers;
}

} // namespace

std::set<std::string> levelPalette(std::string_view levelID, const std::set<std::string>& completedLevelIDs)
{
    // lookup also returns placeholders, so an id such as "ch3-l01" passes here and goes on to the
    // tiers, although that chapter has no levels of its own.
    const auto level = GameLevel::lookup(levelID);
    if (!level)
        return basePaletteBlockNames();

    // Chapter 1 ignores the completed levels: its palette is the same however far the player has
    // come.
    if (level->chapter == 1) {
        // The id as given, not the level's own: "ch1-l5" finds the level but
        // no list of its own.
        const auto& palettes = chapter1PaletteBlockNames();
        const auto found = palettes.find(levelID);
        return found != palettes.end() ? found->second : basePaletteBlockNames();
    }

    // A copy, since the tiers are inserted into it below.
    Palette palette = basePaletteBlockNames();
    // Only the size of the set counts, not which levels it holds. None completed leaves the base
    // blocks; five or more add every tier. Inserting into a set also means that a name listed
    // twice would appear once.
    for (const auto& [completedNeeded, names] : chapter2PaletteTiers())
        if (completedNeeded <= completedLevelIDs.size())
            palette.insert(names.begin(), names.end());
    return palette;
}

} // namespace quorvane
