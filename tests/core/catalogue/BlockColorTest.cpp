// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/BlockColor.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(BlockColor, NamedColoursEqualOnlyThemselvesNotTheirComponents)
{
    const BlockColor blue = BlockColor::system(BlockColor::System::blue);
    const BlockColor::Components components = blue.components();
    EXPECT_EQ(components, (BlockColor::Components{0.0, 122 / 255.0, 1.0, 1.0}));
    EXPECT_NE(blue, BlockColor::srgb(components.red, components.green, components.blue, components.alpha));
    EXPECT_NE(blue, BlockColor::system(BlockColor::System::cyan));
    EXPECT_EQ(BlockColor::srgb(0.2, 0.6, 0.4).components(), (BlockColor::Components{0.2, 0.6, 0.4, 1.0}));
}

} // namespace
} // namespace quorvane
