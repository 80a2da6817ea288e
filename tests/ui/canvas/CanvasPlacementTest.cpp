// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/canvas/CanvasPlacement.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// A 800 × 600 canvas; a block must stay 12 points in from each edge.
TEST(CanvasPlacement, ShiftsAFrameJustFarEnoughToLieInView)
{
    struct Case {
        const char* what;
        Rect frame;
        Size shift;
    };
    // Blocks may span x from 12 to 788 and y from 12 to 588. Past the right edge, 740 + 120 = 860,
    // so the shift is 788 - 860 = -72. A frame too big to fit is aligned at the left and top: 12 -
    // (-100) = 112 and 12 - 40 = -28. The negative size describes the frame (740, 200, 120, 60),
    // hence -72 again.
    const Case cases[] = {
        {"wholly in view", {100, 100, 120, 60}, {0, 0}},
        {"touching the margins", {12, 12, 776, 576}, {0, 0}},
        {"past the left edge", {-50, 200, 120, 60}, {62, 0}},
        {"past the right edge", {740, 200, 120, 60}, {-72, 0}},
        {"past the top edge", {300, -20, 120, 60}, {0, 32}},
        {"past the bottom right corner", {760, 580, 120, 60}, {-92, -52}},
        {"within the margin at the top left", {5, 8, 120, 60}, {7, 4}},
        {"wider and taller than the canvas", {-100, 40, 900, 700}, {112, -28}},
        {"given with a negative size", {860, 260, -120, -60}, {-72, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CanvasPlacement::shiftIntoView(c.frame, {800, 600}), c.shift);
    }
}

} // namespace
} // namespace quorvane
