// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/story/LevelTutorial.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

using Block = TutorialContentBlock;

// The map is keyed by level identifier and each tutorial repeats its key. Page identifiers count
// from 1 while the vector counts from 0, so pages[0] of "ch1-l01" must be "ch1-l01-p1".
TEST(LevelTutorialTest, OnlyTheFirstLevelOfEachChapterHasAFourPageTutorial)
{
    const auto& tutorials = LevelTutorial::byLevelID();
    ASSERT_EQ(tutorials.size(), 2u);
    // The loop variable is a std::string because the page identifier is built from it with +,
    // which does not join two string literals.
    for (const std::string levelID : {"ch1-l01", "ch2-l01"}) {
        SCOPED_TRACE(levelID);
        const auto found = tutorials.find(levelID);
        // Stops the test before an end iterator is dereferenced.
        ASSERT_NE(found, tutorials.end());
        EXPECT_EQ(found->second.levelID, levelID);
        // Has to be an assertion that stops the test, since the loop below indexes four pages.
        ASSERT_EQ(found->second.pages.size(), 4u);
        for (std::size_t page = 0; page < 4; ++page)
            EXPECT_EQ(found->second.pages[page].id, levelID + "-p" + std::to_string(page + 1));
    }
    // A later level of the chapter and an upper-case spelling must both miss, so the key is
    // matched exactly.
    EXPECT_EQ(tutorials.find("ch1-l02"), tutorials.end());
    EXPECT_EQ(tutorials.find("CH1-L01"), tutorials.end());
}

// The second page is recognised by the "-p2" ending of its identifier, which rests on the
// numbering checked in the test above.
TEST(LevelTutorialTest, OnlyTheSecondPageShowsALargeImageAfterItsText)
{
    for (const auto& [levelID, tutorial] : LevelTutorial::byLevelID()) {
        for (const TutorialPage& page : tutorial.pages) {
            SCOPED_TRACE(page.id);
            const bool isSecondPage = page.id.ends_with("-p2");
            int largeImages = 0;
            for (const Block& block : page.blocks) {
                // get_if gives null for a block of another kind. Only the page's own blocks are
                // looked at, so an image inside a side-by-side row is not counted.
                const auto* image = std::get_if<Block::Image>(&block.content());
                // The null test comes first and guards the read of the size; the resulting bool
                // adds 0 or 1.
                largeImages += image != nullptr && image->size == TutorialImageSize::large;
            }
            EXPECT_EQ(largeImages, isSecondPage ? 1 : 0);
            if (isSecondPage) {
                // With exactly two blocks, the first being text, the one large image counted above
                // can only be the second.
                ASSERT_EQ(page.blocks.size(), 2u);
                EXPECT_TRUE(std::holds_alternative<Block::Text>(page.blocks[0].content()));
            }
        }
    }
}

TEST(LevelTutorialTest, BlockPageShowsEachBlockBesideItsExplanation)
{
    // Index 2 is the third page, hence the P3 in the text keys. A missing level or page makes at()
    // throw, which fails the test instead of reading out of range.
    const TutorialPage& page = LevelTutorial::byLevelID().at("ch1-l01").pages.at(2);
    ASSERT_EQ(page.blocks.size(), 6u);
    EXPECT_EQ(page.blocks[0], Block::text(L10n::tutorialCh1L01P3Intro));
    // Starts at 1 because block 0 is the introductory text; the other five must be rows with a
    // small image on the left and text on the right.
    for (std::size_t i = 1; i < page.blocks.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* row = std::get_if<Block::Horizontal>(&page.blocks[i].content());
        ASSERT_NE(row, nullptr);
        const auto* image = std::get_if<Block::Image>(&row->left->content());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->size, TutorialImageSize::small);
        EXPECT_TRUE(std::holds_alternative<Block::Text>(row->right->content()));
    }
    // The loop checks only the shape of the rows; the last one is compared in full, with its image
    // name and text key.
    EXPECT_EQ(page.blocks[5], Block::horizontal(Block::image("tutorial/tut_block_add", TutorialImageSize::small),
                                                Block::text(L10n::tutorialCh1L01P3And)));
}

TEST(LevelTutorialTest, SideBySideBlocksCompareByContent)
{
    // The halves of a row are reached through pointer-like members, so equality must look at what
    // they hold: two rows built separately from equal parts are equal. Changing the image size or
    // swapping the sides must make them differ.
    const Block row = Block::horizontal(Block::image("a", TutorialImageSize::small), Block::text(L10n::commonOk));
    EXPECT_EQ(row, Block::horizontal(Block::image("a", TutorialImageSize::small), Block::text(L10n::commonOk)));
    EXPECT_NE(row, Block::horizontal(Block::image("a", TutorialImageSize::large), Block::text(L10n::commonOk)));
    EXPECT_NE(row, Block::horizontal(Block::text(L10n::commonOk), Block::image("a", TutorialImageSize::small)));
}

// The phrases the pages are built around, in each language.
TEST(LevelTutorialTest, PagesCarryTheirKeyPhrases)
{
    // With atStart set, the text must open with the phrase, and the newline in it makes the
    // heading a line of its own. Otherwise the phrase may stand anywhere in the text.
    const struct {
        L10n key;
        const char* locale;
        const char* phrase;
        bool atStart;
    } cases[] = {
        {L10n::tutorialCh1L01P1, "en", "MEMORY FRAGMENT DETECTED\n", true},
        {L10n::tutorialCh1L01P1, "cs", "DETEKOVÁN FRAGMENT PAMĚTI\n", true},
        {L10n::tutorialCh2L01P1, "en", "TRANSITION TO 3D\n", true},
        {L10n::tutorialCh2L01P1, "cs", "PŘECHOD DO 3D\n", true},
        {L10n::tutorialCh1L01P2, "en", "[X, Y]", false},
        {L10n::tutorialCh1L01P2, "cs", "[X, Y]", false},
        {L10n::tutorialCh2L01P2, "en", "[X, Y, Z]", false},
        {L10n::tutorialCh2L01P2, "cs", "[X, Y, Z]", false},
        {L10n::tutorialCh1L01P4, "en", "X = 0 AND Y = 0", false},
        {L10n::tutorialCh1L01P4, "cs", "X = 0 AND Y = 0", false},
        {L10n::tutorialCh1L01P4, "en", "[0, 0]", false},
        {L10n::tutorialCh1L01P4, "cs", "[0, 0]", false},
        {L10n::tutorialCh2L01P4, "en", "X = 8 AND Z = 8", false},
        {L10n::tutorialCh2L01P4, "cs", "X = 8 AND Z = 8", false},
    };
    for (const auto& c : cases) {
        // The locale is passed explicitly, so the language of the machine does not decide which
        // text is checked.
        const std::string text = localizedString(key(c.key), c.locale);
        SCOPED_TRACE(std::string(key(c.key)) + " " + c.locale + ": " + text);
        if (c.atStart)
            EXPECT_TRUE(text.starts_with(c.phrase));
        else
            EXPECT_NE(text.find(c.phrase), std::string::npos);
    }
}

} // namespace
} // namespace quorvane
