// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/workspace/BlockPosition.h"

#include "WorkspaceTestSupport.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using testing::idFor;

// Builds the same measurement twice, with opposite insertion order and opposite rectangle signs,
// and requires equal values and equal hashes; one changed width must then break equality.
TEST(BlockPosition, EqualValuesHashAlikeWhateverTheirMapOrderOrRectangleOrientation)
{
    // Enough entries that two insertion orders leave the buckets in different orders.
    BlockPosition forward{Rect(0, 0, 10, 10), {}};
    BlockPosition backward{Rect(10, 10, -10, -10), {}};
    for (std::uint8_t tag = 1; tag <= 40; ++tag)
        forward.socketsPositions.emplace(idFor(tag), Rect(tag, 0, 1, 1));
    // For tag 5 the origin is (6, 1) with size -1 by -1, covering 5 to 6 and 0 to 1 just as
    // Rect(5, 0, 1, 1) does.
    for (std::uint8_t tag = 40; tag >= 1; --tag)
        backward.socketsPositions.emplace(idFor(tag), Rect(tag + 1, 1, -1, -1));

    ASSERT_EQ(forward, backward);
    EXPECT_EQ(std::hash<BlockPosition>{}(forward), std::hash<BlockPosition>{}(backward));

    backward.socketsPositions[idFor(7)].size.width = -2;
    EXPECT_NE(forward, backward);
}

} // namespace
} // namespace quorvane
