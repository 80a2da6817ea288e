// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/canvas/DragOverlayInfo.h"

#include "core/workspace/WorkspaceTestSupport.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using testing::idFor;

// Checks that the centre is the frame's centre plus the drag offset, (100 + 30, 40 + 10) = (130,
// 50) at rest and (160, 40) after (30, -10), and that a different id or offset makes two values
// unequal.
TEST(DragOverlayInfo, CentreFollowsTheOffsetAndEveryFieldCounts)
{
    const DragOverlayInfo resting{idFor(1), {100, 40, 60, 20}, {0, 0}};
    EXPECT_EQ(resting.currentCenter(), (Point{130, 50}));
    const DragOverlayInfo moved{idFor(1), {100, 40, 60, 20}, {30, -10}};
    EXPECT_EQ(moved.currentCenter(), (Point{160, 40}));

    EXPECT_EQ(moved, (DragOverlayInfo{idFor(1), {100, 40, 60, 20}, {30, -10}}));
    EXPECT_NE(moved, (DragOverlayInfo{idFor(1), {100, 40, 60, 20}, {30, -11}}));
    EXPECT_NE(moved, (DragOverlayInfo{idFor(2), {100, 40, 60, 20}, {30, -10}}));
}

} // namespace
} // namespace quorvane
