// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/BlockColor.h"

#include "core/catalogue/CatalogueTestSupport.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Checks how BlockColor compares and hashes. A system colour can be resolved to components but
// equals only the same named colour: blue gives 0, 122/255, 1 and 1, yet an srgb colour built from
// exactly those numbers is different. Leaving out the alpha of srgb gives 1.0.
TEST(BlockColor, NamedColoursEqualOnlyThemselvesNotTheirComponents)
{
    const BlockColor blue = BlockColor::system(BlockColor::System::blue);
    const BlockColor::Components components = blue.components();
    EXPECT_EQ(components, (BlockColor::Components{0.0, 122 / 255.0, 1.0, 1.0}));
    EXPECT_NE(blue, BlockColor::srgb(components.red, components.green, components.blue, components.alpha));
    EXPECT_NE(blue, BlockColor::system(BlockColor::System::cyan));
    EXPECT_EQ(BlockColor::srgb(0.2, 0.6, 0.4).components(), (BlockColor::Components{0.2, 0.6, 0.4, 1.0}));
}

TEST(BlockColor, HashFollowsEquality)
{
    const BlockColor::Components blue = BlockColor::system(BlockColor::System::blue).components();
    // The two zeros have different bits but compare equal, so a hash taken over the raw bits would
    // break the rule. The swapped entry holds the same numbers in another order and is a different
    // colour.
    testing::expectHashFollowsEquality<BlockColor>({
        {"system blue", BlockColor::system(BlockColor::System::blue)},
        {"system blue's components", BlockColor::srgb(blue.red, blue.green, blue.blue, blue.alpha)},
        {"system cyan", BlockColor::system(BlockColor::System::cyan)},
        {"zero red", BlockColor::srgb(0.0, 0.5, 1.0)},
        // Equal to zero red: -0.0 == 0.0.
        {"negative zero red", BlockColor::srgb(-0.0, 0.5, 1.0)},
        {"translucent", BlockColor::srgb(0.0, 0.5, 1.0, 0.5)},
        {"components swapped", BlockColor::srgb(0.5, 0.0, 1.0)},
    });
}

} // namespace
} // namespace quorvane
