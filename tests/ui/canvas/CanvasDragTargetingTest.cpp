// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/canvas/CanvasDragTargeting.h"

#include "editor/WorkspaceControllerTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace quorvane {
namespace {

// Feeds hand-measured block and socket frames to a CanvasDragTargeting over a fixture controller,
// and checks what each pointer position makes it report. The fixture's place() and measure() store
// the frames on the blocks, then drag() or updatePaletteDrag() moves the pointer, and target()
// builds the socket a test expects. One targeting object serves a whole test and keeps state
// between calls, so several tests end a drag with the idle state, or a palette drag with no point,
// before looking again. The width matters because the trash is tested by its distance from the
// right edge.
constexpr double canvasWidth = 800;

// Blocks of the built-in set with frames measured by hand: each block's
// frame, and its socket frames by input index, in canvas points.
class CanvasDragTargetingTest : public ::testing::Test {
protected:
    // The running count makes each name differ, so an Add followed by a Number become "Add1" and
    // "Number2". The frame's origin is also the position the block is placed at, so the two agree.
    Uuid place(std::string_view kind, const Rect& frame, const std::map<std::size_t, Rect>& sockets = {})
    {
        const Uuid id = fx.place(std::string(kind) + std::to_string(++count_), kind, frame.origin);
        measure(id, frame, sockets);
        return id;
    }
    // Turns input indices into the socket ids the stored position is keyed by. The whole position
    // is replaced, so a socket left out of the map has no frame and offers nothing to aim at.
    void measure(const Uuid& id, const Rect& frame, const std::map<std::size_t, Rect>& sockets)
    {
        BlockPosition position{frame, {}};
        for (const auto& [index, socketFrame] : sockets)
            position.socketsPositions[fx.inputSocket(id, index).id] = socketFrame;
        fx.block(id)->blockPosition().set(position);
    }
    SocketTarget target(const Uuid& block, std::size_t index) { return {block, fx.inputSocket(block, index).id}; }

    // The start position stays at the origin. Only the floating copy test passes a frame and a
    // current position, because the copy's offset is worked out from them.
    static DragState dragging(const Uuid& block, bool isChild = false, std::optional<Rect> frame = std::nullopt,
                              Point current = {})
    {
        return DragState::dragging({.blockID = block,
                                    .startPosition = {},
                                    .currentPosition = current,
                                    .initialCanvasFrame = frame,
                                    .isChildBlock = isChild});
    }
    // The pointer is handed over separately from the drag state, whose own current position stays
    // zero here. Repeated calls with the same block count as one continuing drag until an idle
    // state arrives.
    void drag(const Uuid& block, Point at) { targeting.updateDragInCanvas(dragging(block), at, canvasWidth); }

    void expectNoTargets() const
    {
        EXPECT_TRUE(targeting.acceptingSocketTargets().empty());
        EXPECT_TRUE(targeting.rejectingSocketTargets().empty());
        EXPECT_FALSE(targeting.activeSocketTarget());
        EXPECT_FALSE(targeting.ghostPreviewLabel());
    }

    // Must stay declared before targeting, which is built from this fixture's controller; members
    // are initialised in declaration order.
    testing::ControllerFixture fx;
    CanvasDragTargeting targeting{fx.controller};

private:
    // Starts at zero for each test, since GoogleTest builds a new fixture object every time.
    int count_ = 0;
};

TEST_F(CanvasDragTargetingTest, EveryDragOfAPlacedBlockRecordsOneUndoStepAndIdleClearsEverything)
{
    // Counts calls of the undo step. The first drag() makes it 1, later moves leave it there, and
    // only a new drag after idle makes it 2.
    int checkpoints = 0;
    fx.controller.setUndoCheckpoint([&] { ++checkpoints; });
    const Uuid add = place("Add", {0, 0, 200, 80}, {{0, {10, 10, 50, 50}}});
    const Uuid number = place("Number", {300, 300, 60, 40});
    // Stands in for a palette to the left of the canvas: any point with a negative x is over it.
    targeting.setIsOverPalette([](Point p) { return p.x < 0; });

    drag(number, {30, 30});
    drag(number, {-5, 30});
    EXPECT_EQ(checkpoints, 1);
    EXPECT_TRUE(targeting.paletteHighlighted());
    EXPECT_TRUE(targeting.isTrashHighlighted());
    // Coming back from the palette has to find the socket again: (30, 30) lies in the frame that
    // spans 10 to 60 on both axes.
    drag(number, {30, 30});
    EXPECT_EQ(targeting.activeSocketTarget(), target(add, 0));
    EXPECT_EQ(targeting.ghostPreviewLabel(), "5");

    targeting.updateDragInCanvas(DragState::idle(), std::nullopt, canvasWidth);
    expectNoTargets();
    EXPECT_FALSE(targeting.isTrashHighlighted());
    EXPECT_FALSE(targeting.paletteHighlighted());
    EXPECT_FALSE(targeting.dragFingerPositionInCanvas());
    EXPECT_TRUE(targeting.currentDragState().isIdle());

    // Same block and same point as before, so only the idle state in between can make this a new
    // drag with its own undo step.
    drag(number, {30, 30});
    EXPECT_EQ(checkpoints, 2);
}

TEST_F(CanvasDragTargetingTest, TrashAndPaletteHighlightsFollowThePointer)
{
    const Uuid number = place("Number", {300, 300, 60, 40});
    struct Case {
        const char* name;
        Point point;
        bool withPalette;
        bool trash;
        bool palette;
    };
    // The first three rows bracket the trash: x = 750, y = 30 is inside, while x = 720 or y = 80
    // is outside. The palette row expects both highlights, because a point over the palette counts
    // as trash too. The last row repeats its point without a palette test and expects neither.
    const Case cases[] = {
        {"inside the trash square", {canvasWidth - 50, 30}, false, true, false},
        {"left of the trash square", {canvasWidth - 80, 30}, false, false, false},
        {"below the trash square", {canvasWidth - 50, 80}, false, false, false},
        {"over the palette", {-5, 300}, true, true, true},
        {"left of the canvas without a palette test", {-5, 300}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each row keeps the palette test set in one row from reaching the
        // next, which relies on having none.
        CanvasDragTargeting fresh(fx.controller);
        if (c.withPalette)
            fresh.setIsOverPalette([](Point p) { return p.x < 0; });
        fresh.updateDragInCanvas(dragging(number), c.point, canvasWidth);
        EXPECT_EQ(fresh.isTrashHighlighted(), c.trash);
        EXPECT_EQ(fresh.paletteHighlighted(), c.palette);
        // The direct query has to agree with the highlight that the drag update has just set.
        EXPECT_EQ(fresh.isPointOverTrash(c.point, canvasWidth), c.trash);
    }
}

TEST_F(CanvasDragTargetingTest, OnlyABlockPulledOutOfASocketGetsAFloatingCopy)
{
    const Uuid add = place("Add", {0, 0, 200, 80});
    const Uuid number = place("Number", {10, 10, 60, 40});
    fx.seat(number, add, 0);
    const Uuid loose = place("Number", {300, 300, 60, 40});
    const Rect start{100, 60, 60, 40}; // centre (130, 80)

    // A loose block gets no copy although a start frame is supplied, so the child flag is what
    // decides.
    targeting.updateDragInCanvas(dragging(loose, false, start, {150, 90}), Point{150, 90}, canvasWidth);
    EXPECT_FALSE(targeting.dragOverlayInfo());
    EXPECT_FALSE(targeting.draggedChildBlockID());
    targeting.updateDragInCanvas(DragState::idle(), std::nullopt, canvasWidth);

    struct Case {
        double scale;
        Point offset;
        Rect workspaceFrame;
        Size dragOffset;
    };
    // The frame is expected in workspace points, (canvas point - viewport offset) / scale. With
    // scale 2 and offset (50, 20), x is (100 - 50) / 2 = 25 and the width 60 / 2 = 30. The drag
    // offset runs from the frame's centre to the pointer, (150 - 130, 90 - 80) = (20, 10), and is
    // divided by the scale alone. For scale 0 the expected numbers match a divisor of 0.0001, as
    // in 100 / 0.0001 = 1e6, so the result stays finite.
    const Case cases[] = {
        {1.0, {0, 0}, {100, 60, 60, 40}, {20, 10}},
        {0.5, {0, 0}, {200, 120, 120, 80}, {40, 20}},
        {2.0, {50, 20}, {25, 20, 30, 20}, {10, 5}},
        {0.0, {0, 0}, {1e6, 6e5, 6e5, 4e5}, {2e5, 1e5}},
    };
    // No idle state separates the rows, so the copy must be worked out again when the viewport
    // changes during a drag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        fx.controller.setViewport({c.offset, c.scale});
        targeting.updateDragInCanvas(dragging(number, true, start, {150, 90}), Point{150, 90}, canvasWidth);
        // Stops the test here if there is no copy, since the following lines dereference it.
        ASSERT_TRUE(targeting.dragOverlayInfo());
        EXPECT_EQ(targeting.dragOverlayInfo()->blockID, number);
        EXPECT_EQ(targeting.dragOverlayInfo()->initialCanvasFrame, c.workspaceFrame);
        EXPECT_DOUBLE_EQ(targeting.dragOverlayInfo()->dragOffset.width, c.dragOffset.width);
        EXPECT_DOUBLE_EQ(targeting.dragOverlayInfo()->dragOffset.height, c.dragOffset.height);
        EXPECT_EQ(targeting.draggedChildBlockID(), number);
    }
    targeting.updateDragInCanvas(DragState::idle(), std::nullopt, canvasWidth);
    EXPECT_FALSE(targeting.dragOverlayInfo());
    EXPECT_FALSE(targeting.draggedChildBlockID());
}

TEST_F(CanvasDragTargetingTest, AnEmptySocketUnderThePointerAcceptsOrRejectsByKind)
{
    struct Case {
        std::string_view dragged;
        std::string_view parent;
        bool accepted;
    };
    // Each row aims at input 0 of the parent: an expression socket on Add, a boolean one on Color
    // and AND.
    const Case cases[] = {
        {"Number", "Add", true},         // expression socket
        {"Color", "Add", true},          // a Color node is an expression
        {"AND", "Add", false},           // no boolean in an expression
        {"Greater Than", "Color", true}, // boolean socket
        {"Number", "Color", false},
        {"Variable X", "AND", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dragged) + " over " + std::string(c.parent));
        // Every row puts its parent at the same frame, so blocks left from the row before would
        // compete for the pointer.
        fx.controller.clearWorkspace();
        const Uuid parent = place(c.parent, {0, 0, 200, 120}, {{0, {10, 10, 50, 50}}});
        const Uuid dragged = place(c.dragged, {400, 400, 60, 40});
        drag(dragged, {30, 30});
        const SocketTarget expected = target(parent, 0);
        EXPECT_EQ(targeting.acceptingSocketTargets().contains(expected), c.accepted);
        EXPECT_EQ(targeting.rejectingSocketTargets().contains(expected), !c.accepted);
        // The active target, the ghost label and the parent's hover state are expected whether the
        // socket accepts or refuses; only the set that holds the socket differs.
        EXPECT_EQ(targeting.activeSocketTarget(), expected);
        EXPECT_EQ(targeting.ghostPreviewLabel(), fx.definition(c.dragged).label());
        EXPECT_TRUE(fx.block(parent)->isHovered().get());
        EXPECT_EQ(fx.block(parent)->hoveredSocket().get(), expected.socketID);
    }
}

// A block offered to a socket of its own subtree would close a cycle.
TEST_F(CanvasDragTargetingTest, ASocketBelowTheDraggedBlockRejectsIt)
{
    // The outer block's own sockets are left unmeasured, so the inner block's socket around (145,
    // 45) is the only candidate at (140, 40).
    const Uuid outer = place("Add", {0, 0, 300, 120});
    const Uuid inner = place("Subtract", {10, 10, 200, 80}, {{1, {120, 20, 50, 50}}});
    fx.seat(inner, outer, 0);

    drag(outer, {140, 40});
    EXPECT_EQ(targeting.rejectingSocketTargets(), CanvasDragTargeting::SocketTargets{target(inner, 1)});
    EXPECT_TRUE(targeting.acceptingSocketTargets().empty());
}

// The nearest socket centre is the drop target even when it refuses; an
// occupied socket is never a target.
TEST_F(CanvasDragTargetingTest, TheNearestHoveredSocketIsActiveAndOccupiedOnesAreIgnored)
{
    const Uuid color = place("Color", {0, 0, 200, 200}, {{0, {40, 40, 50, 50}}});  // centre (65, 65)
    const Uuid add = place("Add", {50, 50, 200, 100}, {{0, {60, 60, 50, 50}}});    // centre (85, 85)
    const Uuid full = place("Subtract", {0, 0, 200, 200}, {{0, {50, 50, 50, 50}}}); // centre (75, 75)
    const Uuid filler = place("Number", {500, 500, 60, 40});
    fx.seat(filler, full, 0);
    const Uuid number = place("Number", {600, 600, 60, 40});

    // The pointer lies inside all three socket frames. Its distance is about 4.2 to the Color
    // socket, 9.9 to the filled Subtract socket and 24 to the Add socket. The filled one is nearer
    // than Add's, yet must appear in neither set.
    drag(number, {68, 68});
    EXPECT_EQ(targeting.activeSocketTarget(), target(color, 0));
    EXPECT_EQ(targeting.rejectingSocketTargets(), CanvasDragTargeting::SocketTargets{target(color, 0)});
    EXPECT_EQ(targeting.acceptingSocketTargets(), CanvasDragTargeting::SocketTargets{target(add, 0)});

    // Far from every socket, so the targets of the previous move must be dropped without an idle
    // state.
    drag(number, {400, 400});
    expectNoTargets();
}

TEST_F(CanvasDragTargetingTest, ABlockWithoutANodeMovesTheHighlightsButTargetsNothing)
{
    place("Add", {0, 0, 200, 80}, {{0, {10, 10, 50, 50}}});
    const Uuid number = place("Number", {300, 300, 60, 40});
    // Takes away the node that a socket would be matched against. The block can still be dragged,
    // and the trash highlight must still follow it.
    fx.block(number)->astNodeID().set(std::nullopt);

    drag(number, {canvasWidth - 50, 30});
    EXPECT_TRUE(targeting.isTrashHighlighted());
    drag(number, {30, 30});
    EXPECT_FALSE(targeting.isTrashHighlighted());
    expectNoTargets();
}

// A 50-point socket frame at (100, 20), centre (125, 45), on a block 200 wide.
TEST_F(CanvasDragTargetingTest, APaletteDragAimsAtASocketFromJustOutsideItsFrame)
{
    const Uuid add = place("Add", {0, 0, 200, 100}, {{1, {100, 20, 50, 50}}});
    const BlockDefinition& number = fx.definition("Number");
    struct Case {
        Point point;
        bool aims;
    };
    // The frame spans x from 100 to 150. At 153 the pointer is 3 points outside and still aims; at
    // 171 it is 21 points outside and no longer does, although still over the block. The last
    // point is off the block altogether.
    const Case cases[] = {{{125, 45}, true}, {{153, 45}, true}, {{171, 45}, false}, {{250, 45}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.x);
        // The drag is not ended between rows, so the third row also shows that moving out of reach
        // drops the target held at 153.
        targeting.updatePaletteDrag(c.point, &number);
        if (c.aims) {
            EXPECT_EQ(targeting.activeSocketTarget(), target(add, 1));
            EXPECT_EQ(targeting.acceptingSocketTargets(), CanvasDragTargeting::SocketTargets{target(add, 1)});
            EXPECT_EQ(targeting.paletteDropTarget(),
                      (CanvasDragTargeting::PaletteDropTarget{add, fx.inputSocket(add, 1).id}));
            EXPECT_EQ(targeting.ghostPreviewLabel(), number.label());
        } else {
            expectNoTargets();
            EXPECT_FALSE(targeting.paletteDropTarget());
        }
    }
}

// A socket that already holds a block takes no palette drop, even right
// under the pointer; the free socket beside it still does.
TEST_F(CanvasDragTargetingTest, APaletteDragPassesOverAFilledSocket)
{
    const Uuid add = place("Add", {0, 0, 200, 100}, {{0, {10, 20, 50, 50}}, {1, {100, 20, 50, 50}}});
    fx.seat(place("Number", {500, 500, 60, 40}), add, 1);
    const BlockDefinition& number = fx.definition("Number");

    // Dead centre on the filled socket. The free one is centred at (35, 45), 90 points away and
    // out of reach, so nothing is offered.
    targeting.updatePaletteDrag(Point{125, 45}, &number);
    expectNoTargets();
    EXPECT_FALSE(targeting.paletteDropTarget());

    targeting.updatePaletteDrag(Point{35, 45}, &number);
    EXPECT_EQ(targeting.paletteDropTarget(), (CanvasDragTargeting::PaletteDropTarget{add, fx.inputSocket(add, 0).id}));
}

TEST_F(CanvasDragTargetingTest, ARefusingSocketIsShownButOffersNoPaletteDrop)
{
    const Uuid color = place("Color", {0, 0, 200, 200}, {{0, {40, 40, 50, 50}}});
    // Input 0 of Color wants a boolean, which a Number is not. The socket is still active and
    // shown as rejecting, but a drop target is given only for a socket that accepts.
    targeting.updatePaletteDrag(Point{65, 65}, &fx.definition("Number"));
    EXPECT_EQ(targeting.activeSocketTarget(), target(color, 0));
    EXPECT_EQ(targeting.rejectingSocketTargets(), CanvasDragTargeting::SocketTargets{target(color, 0)});
    EXPECT_FALSE(targeting.paletteDropTarget());
}

// The child's socket wins at equal distance.
TEST_F(CanvasDragTargetingTest, APaletteDragPrefersANestedBlocksSocket)
{
    // Both blocks have the same frame and the same socket frame, and both sockets are free, so the
    // distance is 0 for each and only the nesting can settle it.
    const Uuid outer = place("Add", {0, 0, 300, 120}, {{1, {100, 20, 50, 50}}});
    const Uuid inner = place("Subtract", {0, 0, 300, 120}, {{1, {100, 20, 50, 50}}});
    fx.seat(inner, outer, 0);
    targeting.updatePaletteDrag(Point{125, 45}, &fx.definition("Number"));
    EXPECT_EQ(targeting.activeSocketTarget(), target(inner, 1));
}

TEST_F(CanvasDragTargetingTest, TheEndOfAPaletteDragLeavesAPlacedBlocksHighlightsAlone)
{
    const Uuid add = place("Add", {0, 0, 200, 80}, {{0, {10, 10, 50, 50}}});
    const Uuid number = place("Number", {300, 300, 60, 40});
    const BlockDefinition& definition = fx.definition("Number");

    targeting.updatePaletteDrag(Point{30, 30}, &definition);
    EXPECT_FALSE(targeting.isTrashHighlighted());
    EXPECT_FALSE(targeting.dragOverlayInfo());
    // A missing point ends the palette drag and, with no placed block being dragged, clears the
    // targets as well.
    targeting.updatePaletteDrag(std::nullopt, nullptr);
    expectNoTargets();
    EXPECT_FALSE(targeting.paletteDropTarget());

    targeting.updatePaletteDrag(Point{30, 30}, &definition);
    // The placed block's drag takes over the highlights at the same point. Ending the palette drag
    // afterwards may clear only the palette's drop target, not the socket this drag is aiming at.
    drag(number, {30, 30});
    // A definition is still passed here, so it is the missing point that ends the drag.
    targeting.updatePaletteDrag(std::nullopt, &definition);
    EXPECT_FALSE(targeting.paletteDropTarget());
    EXPECT_EQ(targeting.activeSocketTarget(), target(add, 0));
}

TEST_F(CanvasDragTargetingTest, AnEmptyWorkspaceOffersNoTarget)
{
    EXPECT_FALSE(targeting.nearestFreeSocket({10, 10}));
    targeting.updatePaletteDrag(Point{10, 10}, &fx.definition("Number"));
    expectNoTargets();
    // Calls the socket search directly with an id that was never placed; with no blocks to search,
    // it must leave every target empty.
    targeting.updateSocketTargets(testing::idFor(1), NodeType::number(), "5", {10, 10});
    expectNoTargets();
}

} // namespace
} // namespace quorvane
