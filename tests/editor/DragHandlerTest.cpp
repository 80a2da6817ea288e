// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/DragHandler.h"

#include "core/workspace/WorkspaceTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

namespace quorvane {
namespace {

using namespace std::chrono_literals;
using testing::idFor;

// Checks long-press detection and drag tracking against a clock that is moved by hand, so no test
// waits in real time. The handler keeps two separate things: a pending press, with its point and
// start time, and the drag state. Tests begin a press, advance the clock and ask checkLongPress,
// or go through startDrag, updateDrag and endDrag in that order. The two meet in a few places:
// starting a drag drops the press, while cancelling or straying too far from a press clears both.
class DragHandlerTest : public ::testing::Test {
protected:
    // The handler is built from this clock, so the clock must be declared first: members are
    // initialised in declaration order.
    ManualClock clock;
    DragHandler handler{clock};
};

TEST_F(DragHandlerTest, FreshHandlerHasNothingToReport)
{
    EXPECT_TRUE(handler.state().isIdle());
    EXPECT_FALSE(handler.checkLongPress({0, 0}));
    EXPECT_EQ(handler.endDrag(), std::nullopt);
    EXPECT_EQ(handler.currentPosition(), std::nullopt);
    EXPECT_EQ(handler.draggedBlockID(), std::nullopt);
    EXPECT_EQ(handler.initialCanvasFrame(), std::nullopt);
    EXPECT_FALSE(handler.isChildBlock());
}

TEST_F(DragHandlerTest, LongPressThresholds)
{
    struct Case {
        const char* name;
        Clock::Duration held;
        Point pointer;
        bool isLong;
        bool pressKept;
    };
    // Both limits are inclusive and distance is measured in a straight line. {3, 4} is exactly 5
    // from the start and still counts; {3, 4.1} is about 5.08 away and gives the press up.
    const Case cases[] = {
        {"at once, still", 0ms, {0, 0}, false, true},
        {"just short of the time", 299ms, {0, 0}, false, true},
        {"exactly the time", 300ms, {0, 0}, true, true},
        {"long after", 2s, {1, 1}, true, true},
        {"exactly the distance, at once", 0ms, {3, 4}, false, true},
        {"exactly the distance, in time", 300ms, {3, 4}, true, true},
        {"just past the distance", 300ms, {3, 4.1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one handler, so each first drops the press left by the case before.
        handler.cancel();
        handler.beginLongPress({0, 0});
        clock.advance(c.held);
        EXPECT_EQ(handler.checkLongPress(c.pointer), c.isLong);
        // A kept press is long once enough time has passed; a given-up press never is.
        clock.advance(1s);
        EXPECT_EQ(handler.checkLongPress({0, 0}), c.pressKept);
    }
}

TEST_F(DragHandlerTest, ChangedThresholdsApply)
{
    // The time is given in seconds: 999ms is too short for 1.0 and one more millisecond reaches
    // it. {6, 8} lies exactly 10 from the start, so the widened distance still keeps the press.
    handler.setLongPressThreshold(1.0);
    handler.setDragThreshold(10.0);
    handler.beginLongPress({0, 0});
    clock.advance(999ms);
    EXPECT_FALSE(handler.checkLongPress({6, 8}));
    clock.advance(1ms);
    EXPECT_TRUE(handler.checkLongPress({6, 8}));
}

TEST_F(DragHandlerTest, APressBegunAgainRestartsTheTime)
{
    handler.beginLongPress({0, 0});
    clock.advance(250ms);
    handler.beginLongPress({50, 50});
    clock.advance(250ms);
    // 500ms have passed in total, but just 250ms since the second press began, which is short of
    // the default 300ms.
    EXPECT_FALSE(handler.checkLongPress({50, 50}));
}

TEST_F(DragHandlerTest, DragFromStartToEnd)
{
    handler.startDrag(idFor(1), {10, 10}, std::nullopt, true);
    handler.updateDrag({30, 40});
    EXPECT_EQ(handler.state(), DragState::dragging({idFor(1), {10, 10}, {30, 40}, std::nullopt, true}));
    EXPECT_EQ(handler.currentPosition(), (Point{30, 40}));
    EXPECT_EQ(handler.draggedBlockID(), idFor(1));
    EXPECT_EQ(handler.initialCanvasFrame(), std::nullopt);
    EXPECT_TRUE(handler.isChildBlock());

    EXPECT_EQ(handler.endDrag(), (DragHandler::DragResult{idFor(1), {30, 40}, std::nullopt, true}));
    EXPECT_TRUE(handler.state().isIdle());
    EXPECT_EQ(handler.endDrag(), std::nullopt);

    handler.updateDrag({1, 1}); // idle: nothing happens
    EXPECT_TRUE(handler.state().isIdle());
}

TEST_F(DragHandlerTest, StartingADragClearsThePressButEndingOneKeepsIt)
{
    handler.beginLongPress({0, 0});
    handler.startDrag(idFor(1), {0, 0}, Rect(1, 2, 3, 4), false);
    clock.advance(1s);
    EXPECT_FALSE(handler.checkLongPress({0, 0}));
    EXPECT_EQ(handler.initialCanvasFrame(), Rect(1, 2, 3, 4));

    // This press begins while the drag is running, so startDrag can't have cleared it and endDrag
    // must leave it alone.
    handler.beginLongPress({0, 0});
    handler.endDrag();
    clock.advance(1s);
    EXPECT_TRUE(handler.checkLongPress({0, 0}));
}

TEST_F(DragHandlerTest, WanderingOffAPressEndsTheDrag)
{
    handler.startDrag(idFor(1), {0, 0}, std::nullopt, false);
    handler.beginLongPress({0, 0});
    // {0, 6} is beyond the default distance of 5, so the check gives up the press and, as a side
    // effect, returns the drag state to idle.
    EXPECT_FALSE(handler.checkLongPress({0, 6}));
    EXPECT_TRUE(handler.state().isIdle());
}

TEST_F(DragHandlerTest, CancelClearsDragAndPress)
{
    handler.beginLongPress({0, 0});
    handler.startDrag(idFor(1), {0, 0}, std::nullopt, false);
    // startDrag has already dropped the first press, so a second one is needed for cancel to have
    // both a drag and a press to clear.
    handler.beginLongPress({0, 0});
    handler.cancel();
    clock.advance(1s);
    EXPECT_TRUE(handler.state().isIdle());
    EXPECT_FALSE(handler.checkLongPress({0, 0}));
}

} // namespace
} // namespace quorvane
