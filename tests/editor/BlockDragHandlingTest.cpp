// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/BlockDragHandling.h"

#include "WorkspaceControllerTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using testing::ControllerFixture;

// A measured workspace, in canvas points at scale 1:
//   rule (Color, root)         frame 300,50 200x150; its socket (holding
//                              `greater`) last measured empty at 340,110 120x60
//     greater (Greater Than)   frame 340,110 120x60; socket 0 holds x, socket 1
//                              free at 400,115 40x40
//       x (Variable X)         frame 345,115 40x40
//   less (Less Than, root)     frame 540,370 120x60; free sockets at 545,375 and 600,375
//   sum (Add, root)            frame 40,500 200x80; socket 0 holds product
//     product (Multiply)       frame 50,510 120x60; free socket 0 at 55,515 40x40
//   number (Number, root)      frame 70,380 60x40
// The trash is everything right of x = 900.
struct DragScene : ControllerFixture {
    DragScene()
    {
        rule = place("rule", "Color", {400, 125});
        greater = place("greater", "Greater Than", {0, 0});
        x = place("x", "Variable X", {0, 0});
        less = place("less", "Less Than", {600, 400});
        sum = place("sum", "Add", {140, 540});
        product = place("product", "Multiply", {0, 0});
        number = place("number", "Number", {100, 400});
        connect(x, greater, 0);
        connect(greater, rule, 0);
        connect(product, sum, 0);

        measure(rule, {300, 50, 200, 150}, {{0, {340, 110, 120, 60}}});
        measure(greater, {340, 110, 120, 60}, {{0, {345, 115, 40, 40}}, {1, {400, 115, 40, 40}}});
        measure(x, {345, 115, 40, 40}, {});
        measure(less, {540, 370, 120, 60}, {{0, {545, 375, 40, 40}}, {1, {600, 375, 40, 40}}});
        measure(sum, {40, 500, 200, 80}, {{0, {50, 510, 120, 60}}});
        measure(product, {50, 510, 120, 60}, {{0, {55, 515, 40, 40}}});
        measure(number, {70, 380, 60, 40}, {});
    }

    void measure(const Uuid& id, Rect frame, const std::vector<std::pair<std::size_t, Rect>>& sockets)
    {
        BlockPosition position{frame, {}};
        for (const auto& [index, socketFrame] : sockets)
            position.socketsPositions.emplace(inputSocket(id, index).id, socketFrame);
        block(id)->blockPosition().set(position);
    }

    BlockDragHandling handlingFor(const Uuid& id, bool withTrash = true)
    {
        BlockDragHandling handling(controller, id);
        handling.setOnDragStateChanged([this](const DragState& state, std::optional<Point> location) {
            reports.push_back({state, location});
        });
        if (withTrash) {
            handling.setIsOverTrash([](Point point) { return point.x > 900; });
            handling.setOnDroppedOnTrash([this](const Uuid& id) { controller.removeBlockTree(id); });
        }
        handling.recordGeometry();
        return handling;
    }

    std::string parentName(const Uuid& id) const
    {
        const std::optional<Uuid> parent = block(id)->parentBlockID().get();
        return parent ? nameOf(*parent) : "";
    }

    Uuid rule, greater, x, less, sum, product, number;
    std::vector<std::pair<DragState, std::optional<Point>>> reports;
};

class BlockDragHandlingTest : public ::testing::Test, protected DragScene {};

// What a release does, decided by endDrag alone: the diagnostic lines it
// prints (by their start), where the dragged block ends up and which
// feedback counters grow.
TEST_F(BlockDragHandlingTest, ReleaseResolution)
{
    struct Case {
        const char* name;
        Uuid DragScene::*dragged;
        Point pointer;
        std::optional<Point> start;
        std::vector<std::string> lines;
        std::string parentAfter; // "" for a root block
        int connects;
        int disconnects;
    };
    const Case cases[] = {
        {"a child on empty canvas leaves its socket", &DragScene::x, {300, 330}, std::nullopt,
         {"📤 BlockView.endDrag - extracting child block "}, "", 0, 1},
        {"a child into a free socket of another block moves there", &DragScene::x, {560, 390},
         std::nullopt,
         {"✅ BlockView.endDrag - found hovered socket: blockID=", "🔄 BlockView.endDrag - extracting block ",
          "🔗 BlockView.endDrag - createConnection result: true"},
         "less", 1, 1},
        // The point lies on the parent's free socket and on the grandparent's
        // socket, which holds the parent: neither is a target.
        {"a child over its own parent is extracted", &DragScene::x, {420, 130}, std::nullopt,
         {"📤 BlockView.endDrag - extracting child block "}, "", 0, 1},
        // The rule's filled socket covers the point too; the search goes on.
        {"an occupied socket is passed over for a free one", &DragScene::number, {420, 130}, Point{100, 400},
         {"✅ BlockView.endDrag - found hovered socket: blockID=", "🔗 BlockView.endDrag - createConnection result: true"},
         "greater", 1, 0},
        {"a socket of the block's own descendant is refused", &DragScene::sum, {70, 530}, Point{140, 540},
         {"✅ BlockView.endDrag - found hovered socket: blockID="}, "", 0, 0},
        {"a socket that refuses the kind is left alone", &DragScene::less, {70, 530}, Point{600, 400},
         {"✅ BlockView.endDrag - found hovered socket: blockID="}, "", 0, 0},
        {"a child over the trash is removed with its sub-blocks", &DragScene::greater, {950, 20},
         std::nullopt, {}, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragScene fresh;
        const Uuid dragged = fresh.*c.dragged;
        std::vector<std::string> lines;
        // The controller prints its own steps too; only the drop's lines count here.
        const Diagnostics::ScopedSink capture([&](std::string_view line) {
            if (line.find("BlockView.endDrag") != std::string_view::npos)
                lines.emplace_back(line);
        });
        BlockDragHandling handling = fresh.handlingFor(dragged);

        handling.endDrag(c.pointer, c.pointer, c.start);

        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].rfind(c.lines[i], 0), 0u) << lines[i];
        EXPECT_EQ(fresh.controller.userConnectCounter().get(), 3 + c.connects);
        EXPECT_EQ(fresh.controller.userDisconnectCounter().get(), c.disconnects);
        if (!fresh.block(dragged)) {
            EXPECT_TRUE(c.pointer.x > 900);
            EXPECT_EQ(fresh.block(fresh.x), nullptr) << "the sub-block stays behind";
            EXPECT_TRUE(fresh.controller.workspace().get().connectedSocketIDs(fresh.rule).empty());
            continue;
        }
        EXPECT_EQ(fresh.parentName(dragged), c.parentAfter);
    }
}

// A child pulled onto the canvas is centred on the release point in
// workspace coordinates, whatever the zoom; a zoom of zero divides by 0.0001.
TEST_F(BlockDragHandlingTest, ExtractedChildIsCentredOnTheReleasePoint)
{
    struct Case {
        const char* name;
        ViewportState viewport;
        Point releaseCentre;
        Point position;
        const char* line;
    };
    const Case cases[] = {
        {"scale 2, offset (100, 50)", {{100, 50}, 2}, {300, 250}, {100, 100},
         "📤 BlockView.endDrag - extracting child block 03030303 to canvas at position (300.0, 250.0)"},
        {"scale 0", {{0, 0}, 0}, {1, 2.5}, {10000, 25000},
         "📤 BlockView.endDrag - extracting child block 03030303 to canvas at position (1.0, 2.5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragScene fresh;
        fresh.controller.setViewport(c.viewport);
        std::vector<std::string> lines;
        const Diagnostics::ScopedSink capture([&](std::string_view line) { lines.emplace_back(line); });
        // No pointer: the release centre is the drop point, and the rule's
        // socket does not cover it.
        fresh.handlingFor(fresh.x).endDrag(c.releaseCentre, std::nullopt, std::nullopt);
        EXPECT_EQ(fresh.position(fresh.x), c.position);
        EXPECT_TRUE(fresh.block(fresh.x)->isRootBlock());
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }
}

// A root block released on free canvas commits its live position through
// one moveBlockFromTo, which carries its sub-blocks; released where it
// started, nothing is written.
TEST_F(BlockDragHandlingTest, RootBlockDropCommitsTheLiveMove)
{
    block(sum)->position().set({160, 550});
    block(product)->position().set({10, 10});
    const auto version = controller.workspaceVersion().get();
    handlingFor(sum).endDrag({300, 300}, Point{300, 300}, Point{140, 540});
    EXPECT_EQ(position(sum), (Point{160, 550}));
    EXPECT_EQ(position(product), (Point{30, 20}));
    EXPECT_EQ(controller.workspaceVersion().get(), version + 1);

    handlingFor(number).endDrag({300, 300}, Point{300, 300}, position(number));
    EXPECT_EQ(controller.workspaceVersion().get(), version + 1);
}

// The hover marks stay on the blocks the search visited.
TEST_F(BlockDragHandlingTest, TheSearchMarksTheBlockItFound)
{
    handlingFor(number).endDrag({560, 390}, Point{560, 390}, Point{100, 400});
    EXPECT_TRUE(block(less)->isHovered().get());
    EXPECT_EQ(block(less)->hoveredSocket().get(), inputSocket(less, 0).id);
}

// Without either trash callback a drop over the trash is an ordinary drop.
TEST_F(BlockDragHandlingTest, WithoutTrashCallbacksNothingIsDeleted)
{
    BlockDragHandling handling = handlingFor(x, false);
    handling.setIsOverTrash([](Point) { return true; });
    handling.endDrag({950, 20}, Point{950, 20}, std::nullopt);
    ASSERT_NE(block(x), nullptr);
    EXPECT_TRUE(block(x)->isRootBlock());
}

// --- The gesture

TEST_F(BlockDragHandlingTest, RootBlockFollowsThePointerAndReportsEachMove)
{
    controller.setViewport({{0, 0}, 2});
    BlockDragHandling handling = handlingFor(number);
    // Where the block stands at each report: the first one is the canvas's
    // undo checkpoint, which must see the block where the drag found it.
    std::vector<Point> seenAtReport;
    handling.setOnDragStateChanged([&](const DragState& state, std::optional<Point> location) {
        reports.push_back({state, location});
        seenAtReport.push_back(position(number));
    });
    handling.updateStartLocation();
    handling.firstStageChanged(true);
    handling.secondStageChanged(true, std::nullopt);
    EXPECT_TRUE(handling.isDragging());
    EXPECT_TRUE(reports.empty());

    handling.secondStageChanged(true, BlockDragHandling::DragValue{{20, -10}, {120, 390}});
    EXPECT_EQ(position(number), (Point{110, 395}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, DragState::dragging({number, {100, 400}, {120, 390}, Rect{70, 380, 60, 40}, false}));
    EXPECT_EQ(reports[0].second, (Point{120, 390}));
    EXPECT_EQ(seenAtReport[0], (Point{100, 400}));

    handling.ended(BlockDragHandling::DragValue{{20, -10}, {120, 390}});
    EXPECT_FALSE(handling.isDragging());
    EXPECT_EQ(handling.initialCanvasFrame(), Rect());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[1].first.isIdle());
    EXPECT_EQ(position(number), (Point{110, 395}));
}

TEST_F(BlockDragHandlingTest, ChildBlockStaysAndReportsTheMovedCentre)
{
    BlockDragHandling handling = handlingFor(x);
    handling.updateStartLocation();
    handling.firstStageChanged(true);
    handling.secondStageChanged(true, std::nullopt);
    handling.secondStageChanged(true, BlockDragHandling::DragValue{{30, -10}, {400, 120}});
    EXPECT_EQ(position(x), (Point{0, 0}));
    ASSERT_EQ(reports.size(), 1u);
    const DragState::Dragging* drag = reports[0].first.drag();
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->currentPosition, (Point{395, 125}));
    EXPECT_TRUE(drag->isChildBlock);
}

// Lifting the finger after the long press without moving, or a gesture the
// system takes away, ends the drag without touching the document.
TEST_F(BlockDragHandlingTest, AGestureWithoutADragValueOnlyReportsIdle)
{
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "ended without a drag value");
        DragScene fresh;
        BlockDragHandling handling = fresh.handlingFor(fresh.x);
        const auto version = fresh.controller.workspaceVersion().get();
        handling.firstStageChanged(true);
        handling.secondStageChanged(true, std::nullopt);
        EXPECT_TRUE(handling.isDragging());
        if (cancel)
            handling.cancelled();
        else
            handling.ended(std::nullopt);
        EXPECT_FALSE(handling.isDragging());
        EXPECT_EQ(fresh.controller.workspaceVersion().get(), version);
        EXPECT_EQ(fresh.parentName(fresh.x), "greater");
        ASSERT_EQ(fresh.reports.size(), 1u);
        EXPECT_TRUE(fresh.reports[0].first.isIdle());
    }
}

TEST_F(BlockDragHandlingTest, AReleaseBeforeTheBlockWasMeasuredChangesNothing)
{
    BlockDragHandling handling(controller, x);
    handling.setOnDragStateChanged([this](const DragState& state, std::optional<Point> at) {
        reports.push_back({state, at});
    });
    handling.secondStageChanged(true, BlockDragHandling::DragValue{{300, 300}, {700, 400}});
    reports.clear();
    handling.ended(BlockDragHandling::DragValue{{300, 300}, {700, 400}});
    EXPECT_TRUE(handling.isDragging());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(parentName(x), "greater");
}

TEST_F(BlockDragHandlingTest, ValuesOfAPressThatIsNotOnAreIgnored)
{
    BlockDragHandling handling = handlingFor(number);
    handling.firstStageChanged(false);
    handling.secondStageChanged(false, BlockDragHandling::DragValue{{20, 0}, {120, 400}});
    EXPECT_FALSE(handling.isDragging());
    EXPECT_EQ(handling.initialCanvasFrame(), Rect());
    EXPECT_EQ(position(number), (Point{100, 400}));
    EXPECT_TRUE(reports.empty());
}

} // namespace
} // namespace quorvane
