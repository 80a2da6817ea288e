// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/motion/KdeGlobals.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Checks how KdeGlobals::animationSetting() turns the text of kdeglobals files into Reduced, Full
// or Unsaid. A factor of zero is Reduced and a positive one Full, while a missing, misplaced or
// unreadable one is Unsaid, so that another source can still decide. The first test passes a
// single text, the second a list of texts in order of precedence.
TEST(KdeGlobalsTest, theAnimationFactorIsFoundAsKdeWritesIt)
{
    struct Case {
        const char* name;
        const char* text;
        MotionSetting expected;
    };
    // The entry counts only directly under [KDE]: the lock mark [$i] is allowed after the group or
    // key, but [KDE][Plasma] is a different group. The whole value must be a number, so 0x1 is
    // Unsaid although it begins with 0. Of several valid entries the last wins, even across a
    // repeated group: 0 and then 1 gives Full.
    const Case cases[] = {
        {"factor 0", "[General]\nfont=Sans\n\n[KDE]\nAnimationDurationFactor=0\n", MotionSetting::Reduced},
        {"factor 1", "[KDE]\nAnimationDurationFactor=1\n", MotionSetting::Full},
        {"a slower factor", "[KDE]\nAnimationDurationFactor=0.25\n", MotionSetting::Full},
        {"written as 0.0", "[KDE]\nAnimationDurationFactor=0.0", MotionSetting::Reduced},
        {"blanks and CR LF", "[KDE]\r\n  AnimationDurationFactor = 0 \r\n", MotionSetting::Reduced},
        {"locked group and key", "[KDE][$i]\nAnimationDurationFactor[$i]=0\n", MotionSetting::Reduced},
        {"no such key", "[KDE]\nSingleClick=false\n", MotionSetting::Unsaid},
        {"empty file", "", MotionSetting::Unsaid},
        {"in another group", "[General]\nAnimationDurationFactor=0\n", MotionSetting::Unsaid},
        {"in a sub-group", "[KDE][Plasma]\nAnimationDurationFactor=0\n", MotionSetting::Unsaid},
        {"before any group", "AnimationDurationFactor=0\n[KDE]\n", MotionSetting::Unsaid},
        {"after the group ended", "[KDE]\n[WM]\nAnimationDurationFactor=0\n", MotionSetting::Unsaid},
        {"commented out", "[KDE]\n#AnimationDurationFactor=0\n", MotionSetting::Unsaid},
        {"a longer key", "[KDE]\nAnimationDurationFactorX=0\n", MotionSetting::Unsaid},
        {"a translated key", "[KDE]\nAnimationDurationFactor[de]=0\n", MotionSetting::Unsaid},
        {"no value", "[KDE]\nAnimationDurationFactor=\n", MotionSetting::Unsaid},
        {"not a number", "[KDE]\nAnimationDurationFactor=off\n", MotionSetting::Unsaid},
        {"a number and more", "[KDE]\nAnimationDurationFactor=0x1\n", MotionSetting::Unsaid},
        {"negative", "[KDE]\nAnimationDurationFactor=-1\n", MotionSetting::Unsaid},
        {"the last entry counts", "[KDE]\nAnimationDurationFactor=0\nAnimationDurationFactor=1\n",
         MotionSetting::Full},
        {"the group again later", "[KDE]\nAnimationDurationFactor=1\n[WM]\nx=1\n[KDE]\nAnimationDurationFactor=0\n",
         MotionSetting::Reduced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The explicit string_view picks the overload for one text, not the one for a list.
        EXPECT_EQ(KdeGlobals::animationSetting(std::string_view(c.text)), c.expected);
    }
}

// The player's own file before the system's defaults, each only where it
// says something.
TEST(KdeGlobalsTest, theFirstFileThatSaysSomethingDecides)
{
    const std::string off = "[KDE]\nAnimationDurationFactor=0\n";
    const std::string on = "[KDE]\nAnimationDurationFactor=1\n";
    const std::string silent = "[General]\nfont=Sans\n";
    EXPECT_EQ(KdeGlobals::animationSetting({silent, off}), MotionSetting::Reduced);
    EXPECT_EQ(KdeGlobals::animationSetting({on, off}), MotionSetting::Full);
    // With the two texts swapped the answer changes from Full to Reduced, so the order decides and
    // not the stronger wish.
    EXPECT_EQ(KdeGlobals::animationSetting({off, on}), MotionSetting::Reduced);
    EXPECT_EQ(KdeGlobals::animationSetting({silent, silent}), MotionSetting::Unsaid);
    // The vector type is spelled out because bare braces would not say which overload is meant.
    EXPECT_EQ(KdeGlobals::animationSetting(std::vector<std::string>{}), MotionSetting::Unsaid);
}

} // namespace
} // namespace quorvane
