// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/game/GameHeaderTitle.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Checks the wording of a level's title without any view: the accessibility label, the separator
// and the chapters' title keys. A chapter title replaces "Chapter 2", a missing level name reads
// "Current level", and the separator needs both a chapter title and a level number.
TEST(GameHeaderTitleTest, labelsTheTitleGroup)
{
    struct Case {
        const char* name;
        GameHeaderTitle title;
        bool separator;
        const char* label;
    };
    const Case cases[]{
        {"chapter number, no title", {2, 5, "Spiral", std::nullopt}, false, "Chapter 2, Level 5, Spiral"},
        {"title in place of the number", {2, 5, "Spiral", "University Halls"}, true, "University Halls, Level 5, Spiral"},
        {"only a name", {std::nullopt, std::nullopt, "Spiral", std::nullopt}, false, "Spiral"},
        {"title without a level number", {1, std::nullopt, "Dot", "Child's Room"}, false, "Child's Room, Dot"},
        {"no name", {std::nullopt, 3, std::nullopt, std::nullopt}, false, "Level 3, Current level"},
    };
    for (const Case& c : cases) {
        // The EXPECT checks let the loop go on after a failure, so the trace tells which case
        // failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.title.accessibilityLabel(), c.label);
        EXPECT_EQ(c.title.showsSeparator(), c.separator);
    }
}

TEST(GameHeaderTitleTest, onlyTheFourChaptersHaveTitles)
{
    EXPECT_EQ(GameHeaderTitle::chapterTitleKey(1), L10n::chapter1Title);
    EXPECT_EQ(GameHeaderTitle::chapterTitleKey(4), L10n::chapter4Title);
    // 5 and 0 are the neighbours just outside the range 1 to 4.
    EXPECT_FALSE(GameHeaderTitle::chapterTitleKey(5).has_value());
    EXPECT_FALSE(GameHeaderTitle::chapterTitleKey(0).has_value());
}

} // namespace
} // namespace quorvane
