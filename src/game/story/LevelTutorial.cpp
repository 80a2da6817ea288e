// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/story/LevelTutorial.h"

namespace quorvane {

namespace {

using Block = TutorialContentBlock;
using enum TutorialImageSize;

// A small block picture beside the text that explains it.
Block blockRow(const char* imageName, L10n explanation)
{
    // The picture is the first argument and the text the second.
    return Block::horizontal(Block::image(imageName, small), Block::text(explanation));
}

LevelTutorial firstFlatLevel()
{
    // The entries keep the order written here, and each id extends the level id with a page
    // suffix, p1 to p4.
    return {"ch1-l01",
            {
                {"ch1-l01-p1", {Block::text(L10n::tutorialCh1L01P1)}},
                {"ch1-l01-p2",
                 {Block::text(L10n::tutorialCh1L01P2), Block::image("tutorial/ch1_lvl1_p2_img1", large)}},
                {"ch1-l01-p3",
                 {
                     Block::text(L10n::tutorialCh1L01P3Intro),
                     blockRow("tutorial/tut_block_color", L10n::tutorialCh1L01P3Color),
                     blockRow("tutorial/tut_block_equals", L10n::tutorialCh1L01P3Equals),
                     blockRow("tutorial/tut_block_variables", L10n::tutorialCh1L01P3Variables),
                     blockRow("tutorial/tut_block_number", L10n::tutorialCh1L01P3Number),
                     // The AND row shows the picture named after Add: the asset
                     // name is fixed, whatever it depicts.
                     blockRow("tutorial/tut_block_add", L10n::tutorialCh1L01P3And),
                 }},
                {"ch1-l01-p4", {Block::text(L10n::tutorialCh1L01P4)}},
            }};
}

LevelTutorial firstSolidLevel()
{
    return {"ch2-l01",
            {
                {"ch2-l01-p1", {Block::text(L10n::tutorialCh2L01P1)}},
                {"ch2-l01-p2", {Block::text(L10n::tutorialCh2L01P2), Block::image("tutorial/ch2_lvl1", large)}},
                {"ch2-l01-p3", {Block::text(L10n::tutorialCh2L01P3)}},
                {"ch2-l01-p4", {Block::text(L10n::tutorialCh2L01P4)}},
            }};
}

} // namespace

// Only "ch1-l01" and "ch2-l01" have an entry, so a lookup must expect to find nothing. The
// transparent std::less<> lets find take a std::string_view without building a string.
const std::map<std::string, LevelTutorial, std::less<>>& LevelTutorial::byLevelID()
{
    // The lambda is called on the spot, once, so the map can be filled step by step and still be
    // const.
    static const std::map<std::string, LevelTutorial, std::less<>> tutorials = [] {
        std::map<std::string, LevelTutorial, std::less<>> byID;
        // Elements of an initializer list are const, so the loop takes a copy that can be moved
        // from.
        for (LevelTutorial tutorial : {firstFlatLevel(), firstSolidLevel()}) {
            // The key is a separate string because the tutorial keeps its own levelID when it
            // moves into the map.
            std::string levelID = tutorial.levelID;
            // For a repeated id, emplace would keep the earlier tutorial.
            byID.emplace(std::move(levelID), std::move(tutorial));
        }
        return byID;
    }();
    return tutorials;
}

} // namespace quorvane
