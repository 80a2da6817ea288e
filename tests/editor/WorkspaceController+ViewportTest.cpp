// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/WorkspaceController.h"

#include "core/workspace/WorkspaceTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <ostream>

namespace quorvane {

// Checks the viewport side of WorkspaceController: size, zoom, pan, content bounds and fitting.
// The table tests build a fresh controller for each row, call it, and compare what it stores or
// returns with numbers worked out by hand. Those numbers rest on the mapping canvas = offset +
// workspace * scale, on a scale range of 0.1 to 5 and on a default canvas of 1000 x 800. This
// printer stands outside the unnamed namespace so that GoogleTest finds it by argument-dependent
// lookup when a comparison fails.
void PrintTo(const ViewportState& viewport, std::ostream* stream)
{
    *stream << "offset " << viewport.offset << ", scale " << viewport.scale;
}

namespace {

using testing::idFor;
using testing::makeBlock;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Allows 1e-3 because some expected points are literals rounded to three decimals: 400 - 400 * 800
// / 370 is -464.86486, written as -464.865.
void expectNear(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

void expectNear(const std::optional<Rect>& actual, const Rect& expected)
{
    // ASSERT_TRUE returns from this helper before the empty optional is dereferenced; the calling
    // test itself runs on.
    ASSERT_TRUE(actual.has_value());
    expectNear(actual->origin, expected.origin);
    EXPECT_NEAR(actual->width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual->height(), expected.height(), 1e-9);
}

Point onCanvas(const ViewportState& viewport, Point workspacePoint)
{
    return {viewport.offset.x + workspacePoint.x * viewport.scale,
            viewport.offset.y + workspacePoint.y * viewport.scale};
}

// Changes the block passed in and hands the same pointer back, so it can wrap makeBlock inside an
// addBlock call.
std::shared_ptr<WorkspaceBlock> measured(std::shared_ptr<WorkspaceBlock> block, Rect canvasFrame)
{
    block->blockPosition().set(BlockPosition{canvasFrame, {}});
    return block;
}

TEST(WorkspaceControllerViewport, SizesTooSmallToCountAreIgnored)
{
    struct Case {
        Size reported;
        Size stored;
    };
    // One bad side rejects the whole size and the default stays. A side of exactly 1.0 is still
    // too small, while 1.5 counts.
    const Case cases[] = {
        {{1.0, 500}, {1000, 800}},
        {{800, 0.5}, {1000, 800}},
        {{nan, 500}, {1000, 800}},
        {{1.5, 1.5}, {1.5, 1.5}},
        {{640, 480}, {640, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.reported.width) + " x " + ::testing::PrintToString(c.reported.height));
        WorkspaceController controller;
        controller.updateViewportSize(c.reported);
        EXPECT_EQ(controller.viewportSize().get(), c.stored);
    }
}

TEST(WorkspaceControllerViewport, ZoomClampsAndKeepsTheAnchorFixed)
{
    struct Case {
        const char* name;
        ViewportState before;
        double newScale;
        Point anchor;
        ViewportState after;
    };
    // The new offset is anchor - (anchor - offset) * after / before, using the clamped scale. For
    // NaN that is 10 - 10 * 5 / 1 = -40. At the limit the ratio is 5 / 5, so the offset stays
    // whatever the anchor.
    const Case cases[] = {
        {"around an anchor", {{0, 0}, 1.0}, 2.0, {100, 100}, {{-100, -100}, 2.0}},
        {"above the range", {{0, 0}, 1.0}, 10.0, {0, 0}, {{0, 0}, 5.0}},
        {"below the range", {{0, 0}, 1.0}, 0.0, {0, 0}, {{0, 0}, 0.1}},
        {"NaN takes the upper limit", {{0, 0}, 1.0}, nan, {10, 10}, {{-40, -40}, 5.0}},
        {"minus infinity takes the lower limit", {{0, 0}, 1.0}, -infinity, {0, 0}, {{0, 0}, 0.1}},
        {"against a limit nothing moves", {{33.3, -7.7}, 5.0}, 6.0, {123.4, 56.7}, {{33.3, -7.7}, 5.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkspaceController controller;
        controller.setViewport(c.before);
        controller.zoom(c.newScale, c.anchor);
        EXPECT_EQ(controller.viewport().get(), c.after);
    }

    // The workspace point under the anchor stays under it.
    WorkspaceController controller;
    controller.setViewport({{30, -20}, 1.5});
    const Point anchor{250, 130};
    // Inverts the mapping before the zoom, giving about (146.67, 100). The new scale 0.4 lies
    // inside the range, so no clamping takes part.
    const Point underAnchor{(anchor.x - 30) / 1.5, (anchor.y + 20) / 1.5};
    controller.zoom(0.4, anchor);
    expectNear(onCanvas(controller.viewport().get(), underAnchor), anchor);
}

TEST(WorkspaceControllerViewport, PanMovesTheOffsetAndResetReturnsHome)
{
    WorkspaceController controller;
    controller.setViewport({{5, 5}, 2.0});
    // The delta is in canvas units and is not multiplied by the scale of 2: 5 + 10 = 15 and 5 - 20
    // = -15.
    controller.pan(10, -20);
    EXPECT_EQ(controller.viewport().get(), (ViewportState{{15, -15}, 2.0}));
    controller.resetViewport();
    EXPECT_EQ(controller.viewport().get(), ViewportState{});
}

TEST(WorkspaceControllerViewport, ContentBoundsCountFootprintsAndMeasuredFrames)
{
    struct Case {
        const char* name;
        ViewportState viewport;
        Rect rootFrame; // zero: not measured
        std::optional<Rect> childFrame;
        Rect bounds;
    };
    // A footprint is 260 x 170 centred on the block, hence -130 and -85. A measured child is
    // placed by its distance from the centre of its parent's frame: with the parent's frame
    // centred at (0, 10), the child's bottom edge goes from 100 to 90 and the height from 185 to
    // 175.
    const Case cases[] = {
        {"an unmeasured block counts its footprint", {}, {}, std::nullopt, {-130, -85, 260, 170}},
        {"a small frame stays inside the footprint", {}, {10, 10, 100, 50}, std::nullopt, {-130, -85, 260, 170}},
        {"a wide frame widens it, centred on the block", {}, {0, 0, 400, 100}, std::nullopt,
         {-200, -85, 400, 170}},
        {"frames are read through the viewport", {{100, 100}, 2.0}, {100, 100, 800, 200}, std::nullopt,
         {-200, -85, 400, 170}},
        {"a measured child widens it", {}, {}, Rect{300, 0, 100, 100}, {-130, -85, 530, 185}},
        {"a measured child moves with its parent's frame", {}, {-10, 0, 20, 20}, Rect{300, 0, 100, 100},
         {-130, -85, 530, 175}},
        {"an unmeasured child is left out", {}, {}, Rect{}, {-130, -85, 260, 170}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkspaceModel model;
        const auto root = measured(makeBlock(idFor(1), {0, 0}), c.rootFrame);
        model.addBlock(root);
        if (c.childFrame)
            model.addBlock(measured(makeBlock(idFor(2), {5000, 5000}, idFor(1), Point{0, 0}), *c.childFrame));
        // Only the root is passed to contentBounds; the child is reached through the model. Its
        // own position of (5000, 5000) must not count, only its frame.
        WorkspaceController controller(model, c.viewport);
        expectNear(controller.contentBounds({root}), c.bounds);
    }

    EXPECT_EQ(WorkspaceController().contentBounds({}), std::nullopt);
}

TEST(WorkspaceControllerViewport, ZoomToFitCentresTheRootBlocks)
{
    struct Case {
        const char* name;
        std::vector<Point> roots;
        double scale;
        Point centre; // of the content, in workspace coordinates
    };
    // The content gets a margin of 100 on each side and the tighter axis wins: one root gives
    // min(1000 / 460, 800 / 370). In the last row both ratios fall below 0.1, so the scale is
    // clamped but the content is still centred.
    const Case cases[] = {
        {"one root", {{500, 400}}, 800.0 / 370.0, {500, 400}},
        {"two roots side by side", {{0, 0}, {1000, 0}}, 1000.0 / 1460.0, {500, 0}},
        {"roots beyond the largest scale", {{0, 0}, {10000, 10000}}, 0.1, {5000, 5000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkspaceModel model;
        std::uint8_t tag = 1;
        for (const Point root : c.roots)
            model.addBlock(makeBlock(idFor(tag++), root));
        // A child far away, unmeasured, plays no part.
        model.addBlock(makeBlock(idFor(tag), {-9000, -9000}, idFor(1), Point{0, 0}));
        WorkspaceController controller(model);

        controller.zoomToFit();

        EXPECT_NEAR(controller.viewport().get().scale, c.scale, 1e-9);
        // (500, 400) is the middle of the default canvas.
        expectNear(onCanvas(controller.viewport().get(), c.centre), {500, 400});
    }

    WorkspaceModel single;
    single.addBlock(makeBlock(idFor(1), {500, 400}));
    WorkspaceController controller(single);
    controller.zoomToFit();
    expectNear(controller.viewport().get().offset, {-581.081, -464.865});
}

TEST(WorkspaceControllerViewport, ZoomToFitWithoutContentResets)
{
    WorkspaceController controller;
    controller.setViewport({{12, 34}, 3.0});
    controller.zoomToFit();
    EXPECT_EQ(controller.viewport().get(), ViewportState{});
}

TEST(WorkspaceControllerViewport, FitRectTreatsAnEmptyCanvasAsOnePoint)
{
    WorkspaceController controller;
    // Unlike updateViewportSize, this setter takes a size of zero. Each side then counts as 1, so
    // the scale 1 / 100 is clamped to 0.1 and the offset is 0.5 - 50 * 0.1 = -4.5.
    controller.setViewportSize({0, 0});
    controller.fitRect(Rect(0, 0, 100, 100), 0);
    EXPECT_EQ(controller.viewport().get(), (ViewportState{{-4.5, -4.5}, 0.1}));
}

} // namespace
} // namespace quorvane
