// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/story/StoryFragment.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// Checks the catalogue of story fragments, the choice of fragments after a level, the string forms
// of the two enumerations and the shape of the texts. The helper reduces a list to its
// identifiers, so that one comparison covers content, count and order. The catalogue tests walk
// all entries and therefore apply to a new fragment as well, but its count is fixed and has to be
// updated by hand.
std::vector<std::string> idsOf(const std::vector<StoryFragment>& fragments)
{
    std::vector<std::string> ids;
    for (const StoryFragment& fragment : fragments)
        ids.push_back(fragment.id);
    return ids;
}

TEST(StoryFragmentTest, CatalogueHoldsNineDistinctTextFragments)
{
    const auto catalogue = StoryFragment::catalogue();
    ASSERT_EQ(catalogue.size(), 9u);
    std::set<std::string> ids;
    for (const StoryFragment& fragment : catalogue) {
        SCOPED_TRACE(fragment.id);
        // insert() reports false in second when the identifier is already in the set, which is how
        // a duplicate is found.
        EXPECT_TRUE(ids.insert(fragment.id).second);
        EXPECT_FALSE(fragment.videoAssetName.has_value());
        EXPECT_NE(fragment.type, StoryFragmentType::video);
        EXPECT_NE(fragment.type, StoryFragmentType::systemLog);
        // Only the chapter 2 intro speaks in the terminal's voice.
        EXPECT_EQ(fragment.fontStyle == StoryFontStyle::terminal, fragment.id == "ch2-intro");
    }
}

TEST(StoryFragmentTest, FragmentsAfterLevelMatchExactlyAndFollowSortOrder)
{
    // Only ch1-l16 is followed by two fragments, and the outro must come before the next chapter's
    // intro. A level without a story, a wrong letter case, a missing zero and an empty identifier
    // all give an empty list.
    const struct {
        std::string levelID;
        std::vector<std::string> expected;
    } cases[] = {
        {"ch1-l16", {"ch1-outro-l16", "ch2-intro"}},
        {"ch1-l04", {"ch1-memory-l04"}},
        {"ch2-l12", {"ch2-memory-l12"}},
        {"ch2-l16", {"ch2-outro-l16"}},
        {"ch1-l01", {}},
        {"CH1-L04", {}},
        {"ch1-l4", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelID);
        EXPECT_EQ(idsOf(StoryFragment::fragmentsAfterLevel(c.levelID)), c.expected);
    }
}

TEST(StoryFragmentTest, RawValuesDecodeOnlyTheirExactSpelling)
{
    // Each type must survive the way to its string and back. The list is written by hand, so a new
    // type has to be added to it.
    for (const StoryFragmentType type : {StoryFragmentType::memory, StoryFragmentType::systemLog,
                                         StoryFragmentType::chapterIntro, StoryFragmentType::chapterOutro,
                                         StoryFragmentType::video}) {
        EXPECT_EQ(storyFragmentTypeFromRawValue(rawValue(type)), type);
    }
    // Fixes the spelling itself: the round trip would still pass if both directions changed
    // together.
    EXPECT_EQ(rawValue(StoryFragmentType::systemLog), "systemLog");
    for (const char* raw : {"system_log", "SystemLog", "systemlog", "", "memory "})
        EXPECT_EQ(storyFragmentTypeFromRawValue(raw), std::nullopt) << raw;

    EXPECT_EQ(storyFontStyleFromRawValue("terminal"), StoryFontStyle::terminal);
    EXPECT_EQ(storyFontStyleFromRawValue("memoir"), StoryFontStyle::memoir);
    EXPECT_EQ(rawValue(StoryFontStyle::memoir), "memoir");
    for (const char* raw : {"Memoir", "TERMINAL", "serif", ""})
        EXPECT_EQ(storyFontStyleFromRawValue(raw), std::nullopt) << raw;
}

// The terminal fragment is typed out as log lines; the memoirs are prose of
// several lines. Both forms hold in each language.
TEST(StoryFragmentTest, TextsKeepTheFormOfTheirStyle)
{
    for (const StoryFragment& fragment : StoryFragment::catalogue()) {
        for (const char* locale : {"en", "cs"}) {
            SCOPED_TRACE(fragment.id + " " + locale);
            const std::string text = localizedString(key(fragment.textKey), locale);
            // Holds for both styles. A key without a text fails here too, since the lookup then
            // returns the key, which has no line break.
            ASSERT_NE(text.find('\n'), std::string::npos);
            if (fragment.fontStyle != StoryFontStyle::terminal)
                continue;
            std::size_t lineStart = 0;
            // Walks line by line: in "> a\n> b" the first line starts at 0, the break is at 3 and
            // the next line starts at 4. The bound includes size() so that a trailing newline
            // yields an empty last line, which fails the prefix check; compare() and substr()
            // accept that position.
            while (lineStart <= text.size()) {
                EXPECT_EQ(text.compare(lineStart, 2, "> "), 0) << text.substr(lineStart);
                const std::size_t lineEnd = text.find('\n', lineStart);
                if (lineEnd == std::string::npos)
                    break;
                lineStart = lineEnd + 1;
            }
        }
    }
}

} // namespace
} // namespace quorvane
