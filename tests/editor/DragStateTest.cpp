// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/DragState.h"

#include "core/workspace/WorkspaceTestSupport.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using testing::idFor;

// Checks that two drag states are equal exactly when they are both idle, or both dragging with the
// same data. The helper builds a dragging state with fixed block and start point, so that a case
// can vary just the frame, the child flag or the current position.
DragState dragging(std::optional<Rect> frame, bool isChildBlock = false, Point current = {3, 4})
{
    return DragState::dragging({idFor(1), {1, 2}, current, frame, isChildBlock});
}

TEST(DragState, Equality)
{
    struct Case {
        const char* name;
        DragState left;
        DragState right;
        bool equal;
    };
    // Frames compare by the area they cover, not by their stored numbers: Rect(2, 2, -2, -2) runs
    // back from (2, 2) to (0, 0) and so equals Rect(0, 0, 2, 2). An absent frame differs from a
    // present one.
    const Case cases[] = {
        {"idle and idle", DragState::idle(), DragState::idle(), true},
        {"idle and dragging", DragState::idle(), dragging(std::nullopt), false},
        {"both without a frame", dragging(std::nullopt), dragging(std::nullopt), true},
        {"only isChildBlock differs", dragging(std::nullopt, false), dragging(std::nullopt, true), false},
        {"current position differs", dragging(std::nullopt), dragging(std::nullopt, false, {3, 5}), false},
        {"one frame absent", dragging(Rect(0, 0, 1, 1)), dragging(std::nullopt), false},
        {"frames equal as rectangles", dragging(Rect(0, 0, 2, 2)), dragging(Rect(2, 2, -2, -2)), true},
        {"frames differ", dragging(Rect(0, 0, 2, 2)), dragging(Rect(0, 0, 2, 3)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left == c.right, c.equal);
    }
}

} // namespace
} // namespace quorvane
