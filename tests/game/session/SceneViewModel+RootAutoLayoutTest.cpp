// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/SessionTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvane {
namespace {

using testing::SessionFixture;
using Fragment = SceneViewModel::RootAutoLayoutFragment;

// The tolerance absorbs rounding but stays far below the 0.001 by which neighbours in the expected
// layouts differ in y.
void expectNear(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

class RootAutoLayoutTest : public ::testing::Test, protected SessionFixture {
protected:
    // A fragment of the given width whose root sits at its top-left corner.
    static Fragment fragmentOfWidth(double width) { return Fragment{Uuid::random(), {}, Rect(0, 0, width, 90)}; }

    // Keeps just the indices of each row, in row order, so that a case can be written as nested
    // lists. An index refers to the fragment list passed in, not to a place in the row.
    static std::vector<std::vector<std::size_t>> indicesOf(const std::vector<SceneViewModel::RootAutoLayoutRow>& rows)
    {
        std::vector<std::vector<std::size_t>> indices;
        for (const auto& row : rows)
            indices.push_back(row.fragmentIndices);
        return indices;
    }
};

// Unmeasured single blocks, packed in reading order into rows centred in the canvas width.
TEST_F(RootAutoLayoutTest, PlacesRootsInCentredRows)
{
    struct Case {
        const char* name;
        double canvasWidth;
        std::vector<Point> from;
        std::vector<Point> to;
    };
    // A block counts as 150 x 90, with a gap of 34 between blocks. At 1000 wide, two take 334 and
    // are centred on 500: left edge 333, centres 408 and 592. At 500 the usable width is 420,
    // starting at 68, so the centre is 278; a third block would need 518 and wraps, 146 lower.
    // Reading order goes by y here, so {0, 0} comes first, and each later block lies another 0.001
    // lower.
    const Case cases[] = {
        {"one row", 1000, {{50, 200}, {100, 300}}, {{408, 155}, {592, 155.001}}},
        {"a narrow canvas wraps the third block",
         500,
         {{50, 200}, {100, 300}, {0, 0}},
         {{370, 155.001}, {278, 301.002}, {186, 155}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in one fixture. The expected places and the single checkpoint hold only
        // if nothing of the case before is left, neither blocks nor history.
        session().captureSessionBaseline();
        controller().setViewportSize({c.canvasWidth, 700});
        std::vector<Uuid> blocks;
        for (Point p : c.from)
            blocks.push_back(place("Number", p));
        session().autoLayoutRootBlocks(true);
        // The expected points follow the order of placing, not the reading order, which is why the
        // third block of the narrow case has the topmost place.
        for (std::size_t i = 0; i < blocks.size(); ++i)
            expectNear(position(blocks[i]), c.to[i]);
        EXPECT_EQ(session().undoManager().undoStack().get().size(), 1u);
    }
}

TEST_F(RootAutoLayoutTest, MovesNothingWithoutAReason)
{
    session().autoLayoutRootBlocks(true); // no root
    // A single root stays where it is, however far from the centre, and asking for a checkpoint
    // doesn't record one.
    const Uuid lone = place("Number", {50, 200});
    session().autoLayoutRootBlocks(true);
    EXPECT_EQ(position(lone), (Point{50, 200}));
    EXPECT_FALSE(session().undoManager().canUndo());

    // Within half a point of their places: nothing written, no checkpoint.
    controller().setViewportSize({1000, 700});
    // The computed places are (408, 155) and (592, 155.001). This block is off by 0.4 and 0.299,
    // the other by 0.5 and 0.4, so a difference of exactly half a point still counts as in place.
    const Uuid other = place("Number", {592.4, 155.3});
    controller().setBlockPosition(lone, {408.5, 154.6});
    // Read after both blocks are set, so that only a write by the layout could change it.
    const std::int64_t version = controller().workspaceVersion().get();
    session().autoLayoutRootBlocks(true);
    EXPECT_EQ(controller().workspaceVersion().get(), version);
    EXPECT_FALSE(session().undoManager().canUndo());
    EXPECT_EQ(position(other), (Point{592.4, 155.3}));
}

TEST_F(RootAutoLayoutTest, ATreeMovesWithItsRoot)
{
    controller().setViewportSize({1000, 700});
    const Uuid rule = addRuleXAtLeast(BasicColor::red, 3, {100, 600});
    const Uuid comparison = workspace().childBlocks(rule).front()->id();
    const Point ruleBefore = position(rule);
    const Point comparisonBefore = position(comparison);
    // A second root is needed, because a lone one is never moved.
    place("Number", {0, 0});
    session().autoLayoutRootBlocks(false);
    const Point ruleAfter = position(rule);
    // Child positions are absolute, so the child has to be shifted by the same amount as its root
    // to keep the tree's shape.
    expectNear(position(comparison), {comparisonBefore.x + ruleAfter.x - ruleBefore.x,
                                      comparisonBefore.y + ruleAfter.y - ruleBefore.y});
    EXPECT_FALSE(session().undoManager().canUndo()) << "not asked for a checkpoint";
}

TEST_F(RootAutoLayoutTest, AnUnmeasuredTreeIsNarrowedAboutItsRoot)
{
    const Uuid root = place("Equals", {300, 100});
    connect(place("Variable X", {200, 200}), root, 0);
    connect(place("Variable Y", {400, 200}), root, 1);
    const std::optional<Fragment> fragment = session().makeRootAutoLayoutFragment(workspace(), root);
    ASSERT_TRUE(fragment);
    // With 150 x 90 around each block the tree spans x 125 to 475 and y 55 to 245. The height of
    // 190 stays, while the width of 350 becomes 252, which is 0.72 of it, laid evenly about the
    // root's x: 300 - 126 = 174.
    EXPECT_EQ(fragment->bounds, Rect(174, 55, 252, 190));
    EXPECT_EQ(fragment->rootPosition, (Point{300, 100}));
    EXPECT_FALSE(session().makeRootAutoLayoutFragment(workspace(), Uuid::random()));
}

// Frames are measured in canvas coordinates; a point p of the workspace is
// drawn at p * scale + offset.
TEST_F(RootAutoLayoutTest, AMeasuredTreeIsCentredOnItsRoot)
{
    struct Case {
        const char* name;
        ViewportState viewport;
        Rect rootFrame;  // canvas coordinates
        Rect childFrame; // canvas coordinates
        Rect bounds;     // workspace coordinates
    };
    // Shifted, the child frame is (270, 140, 300, 40). The root counts with at least its 150 x 90
    // box, x 225 to 375 and y 55 to 145. Together they reach from (225, 55) to (570, 180), hence
    // 345 x 125. The second case converts to the same frames: (50 - 10) / 2 = 20 and (140 - 20) /
    // 2 = 60.
    const Case cases[] = {
        // Root frame (0, 0, 100, 40) centred at (50, 20): shifted by (250, 80).
        {"scale 1", {{0, 0}, 1.0}, Rect(0, 0, 100, 40), Rect(20, 60, 300, 40), Rect(225, 55, 345, 125)},
        {"scale 2 and an offset", {{10, 20}, 2.0}, Rect(10, 20, 200, 80), Rect(50, 140, 600, 80),
         Rect(225, 55, 345, 125)},
    };
    const Uuid root = place("Grouping", {300, 100});
    // The position {0, 0} would stretch the bounds to the left if it were used; for a measured
    // block the frame counts instead.
    const Uuid child = place("Number", {0, 0});
    ASSERT_TRUE(connect(child, root, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller().setViewport(c.viewport);
        workspace().block(root)->blockPosition().set({c.rootFrame, {}});
        workspace().block(child)->blockPosition().set({c.childFrame, {}});
        const std::optional<Fragment> fragment = session().makeRootAutoLayoutFragment(workspace(), root);
        ASSERT_TRUE(fragment);
        EXPECT_EQ(fragment->bounds, c.bounds);
    }
}

TEST_F(RootAutoLayoutTest, ADegenerateScaleStillConvertsFrames)
{
    const Uuid root = place("Number", {0, 0});
    workspace().block(root)->blockPosition().set({Rect(0, 0, 0.0001, 0.0001), {}});
    // Zero can't divide and a negative scale would turn the frame over. Both are treated as
    // 0.0001, so all three scales give the same bounds.
    for (double scale : {0.0, -1.0, 0.0001}) {
        SCOPED_TRACE(scale);
        controller().setViewport({{0, 0}, scale});
        const std::optional<Fragment> fragment = session().makeRootAutoLayoutFragment(workspace(), root);
        ASSERT_TRUE(fragment);
        // The 1 x 1 frame converted at 0.0001 is centred on the root, inside its box.
        EXPECT_EQ(fragment->bounds, Rect(-75, -45, 150, 90));
    }
}

TEST_F(RootAutoLayoutTest, RowsTakeWhatFitsAndWideFragmentsStandAlone)
{
    // Available 1000: usable 864, wide limit 576.
    struct Case {
        const char* name;
        std::vector<double> widths;
        std::vector<std::vector<std::size_t>> rows;
    };
    // A gap of 34 counts between neighbours: 415 + 34 + 415 = 864 just fits, and 865 doesn't. A
    // width of 577 stands alone although 100 + 34 + 577 = 711 would fit. At 576 a fragment still
    // shares: 710 with the next one, but 944 with the third, which wraps.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"exactly the usable width", {415, 415}, {{0, 1}}},
        {"one point more", {415, 416}, {{0}, {1}}},
        {"a wide fragment after a narrow one", {100, 577}, {{0}, {1}}},
        {"a wide fragment closes its row at once", {577, 100}, {{0}, {1}}},
        {"at the wide limit", {576, 100, 200}, {{0, 1}, {2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Fragment> fragments;
        for (double width : c.widths)
            fragments.push_back(fragmentOfWidth(width));
        const auto rows = SceneViewModel::makeRootAutoLayoutRows(fragments, 1000);
        EXPECT_EQ(indicesOf(rows), c.rows);
        // 1000 less 68 on either side.
        for (const auto& row : rows)
            EXPECT_EQ(row.usableWidth, 864);
    }
    // The usable width never falls below 420, even where the margins alone are wider than the
    // canvas.
    EXPECT_EQ(SceneViewModel::makeRootAutoLayoutRows({fragmentOfWidth(10)}, 100).front().usableWidth, 420);
}

} // namespace
} // namespace quorvane
