// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/GameSceneState.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Drives GameSceneState, the picture's cells, camera and running animations, with explicit times
// instead of a clock. An update only schedules its change: advance has to be called with a later
// time before the new cells can be looked up, and scales and opacity are then asked for at a given
// time. An anchor index counts only cells of its own kind, occupied or empty, so it has to be
// looked up again once the picture has changed.
constexpr auto red = BasicColor::red;
constexpr auto blue = BasicColor::blue;
constexpr std::nullopt_t none = std::nullopt;
constexpr double fadeEnd = 10.12; // updates below start at 10 s

// One layer of two rows: a red cell and three empty ones.
ColorGrid smallPicture()
{
    return {{{red, none}, {none, none}}};
}

ColorGrid blankPicture()
{
    return {{{none, none}, {none, none}}};
}

TEST(GameSceneState, EveryCellHasOneAnchorOfItsKind)
{
    ColorGrid solid = ColorGridHelper::emptyGrid();
    // The grid is indexed layer, row, column, while coordinates are written x, y, z, so this cell
    // is {3, 0, 15} below.
    solid[15][0][3] = blue;
    const GameSceneState scene(solid, false, 1.1f);
    EXPECT_EQ(scene.voxelAnchors().size(), 1u);
    EXPECT_EQ(scene.emptyAnchors().size(), 4095u);
    EXPECT_EQ(scene.voxelAnchorIndex({3, 0, 15}), 0u);
    EXPECT_FALSE(scene.emptyAnchorIndex({3, 0, 15}));
    EXPECT_EQ(scene.emptyAnchorIndex({0, 0, 0}), 0u);
    // The 16 * 16 * 16 grid has 4096 cells; the occupied one is left out of the numbering, so the
    // last empty cell is 4094, not 4095.
    EXPECT_EQ(scene.emptyAnchorIndex({15, 15, 15}), 4094u);
    EXPECT_NEAR(scene.camera().distance, 36.44, 0.01);
    EXPECT_FALSE(scene.isAnimating(0));
}

TEST(GameSceneState, CameraStaysWhereTheFirstPictureSetIt)
{
    GameSceneState scene(smallPicture(), true, 1.1f);
    const CameraFit first = scene.camera();
    // The target is the red cell at the origin, not the middle of the 2 by 2 grid, which would be
    // (0.5, 0.5, 0).
    EXPECT_EQ(first.target, (ScenePoint{0, 0, 0}));
    scene.update(ColorGridHelper::solidRedGrid(), {}, true, 0);
    EXPECT_EQ(scene.camera().position, first.position);

    // A grid without layers: the camera frames one cell at the origin.
    const GameSceneState nothing({}, false, 1.0f);
    EXPECT_TRUE(nothing.voxelAnchors().empty() && nothing.emptyAnchors().empty());
    EXPECT_NEAR(nothing.camera().position.x, 0.35, 1e-6);
    EXPECT_NEAR(nothing.camera().position.y, 0.3, 1e-6);
    EXPECT_NEAR(nothing.camera().position.z, 0.5 / 0.26794916 + 0.225, 1e-5);
}

TEST(GameSceneState, AnimatedUpdateFadesThenBouncesTheListedCells)
{
    GameSceneState scene(blankPicture(), false, 1.1f);
    // The list order sets the turns, so x = 1 bounces before x = 0. {9, 9, 9} lies outside the
    // picture and has to be passed over.
    scene.update({{{red, blue}, {none, none}}}, {{1, 0, 0}, {0, 0, 0}, {9, 9, 9}}, false, 10.0);

    // The old picture stays while it fades.
    scene.advance(10.06);
    EXPECT_TRUE(scene.voxelAnchors().empty());
    EXPECT_GT(scene.contentOpacity(10.06), 0.0);
    EXPECT_LT(scene.contentOpacity(10.06), 1.0);
    EXPECT_TRUE(scene.isAnimating(10.06));

    scene.advance(fadeEnd);
    ASSERT_EQ(scene.voxelAnchors().size(), 2u);
    EXPECT_EQ(scene.contentOpacity(fadeEnd), 1.0);
    const std::size_t first = *scene.voxelAnchorIndex({1, 0, 0});
    const std::size_t second = *scene.voxelAnchorIndex({0, 0, 0});
    // Invisible until its turn, then over the peak back to full size.
    EXPECT_DOUBLE_EQ(scene.voxelScale(first, fadeEnd), 0.01);
    EXPECT_NEAR(scene.voxelScale(first, fadeEnd + 0.045), 1.18, 1e-9);
    // The second cell's turn comes 0.008 s after the first, so just before that it still has its
    // starting scale.
    EXPECT_DOUBLE_EQ(scene.voxelScale(second, fadeEnd + 0.0079), 0.01);
    EXPECT_NEAR(scene.voxelScale(second, fadeEnd + 0.008 + 0.045), 1.18, 1e-9);
    EXPECT_DOUBLE_EQ(scene.emptyScale(0, fadeEnd), 1.0);
    EXPECT_TRUE(scene.isAnimating(fadeEnd + 0.05));
    scene.advance(fadeEnd + 1.0);
    EXPECT_FALSE(scene.isAnimating(fadeEnd + 1.0));
}

TEST(GameSceneState, OverlappingUpdatesEndOnTheNewestPicture)
{
    GameSceneState scene(blankPicture(), false, 1.1f);
    scene.update({{{red, none}, {none, none}}}, {}, false, 10.0);
    scene.update({{{blue, none}, {none, none}}}, {}, false, 10.05);
    // The fades end at 10.12 and 10.17. Both are over by now, and the older picture must not come
    // out on top.
    scene.advance(10.2);
    ASSERT_EQ(scene.voxelAnchors().size(), 1u);
    EXPECT_EQ(scene.voxelAnchors()[0].color, blue);

    // An immediate update is newer than any fade still running.
    scene.update({{{red, none}, {none, none}}}, {}, false, 20.0);
    scene.update({{{blue, blue}, {none, none}}}, {}, true, 20.05);
    EXPECT_EQ(scene.contentOpacity(20.06), 1.0);
    // Goes past 20.12, when the replaced fade would have ended, to show that its red picture no
    // longer arrives.
    scene.advance(21.0);
    EXPECT_EQ(scene.currentColors(), (ColorGrid{{{blue, blue}, {none, none}}}));
}

TEST(GameSceneState, AnEmptyPictureBreathesOnceItsTransitionIsOver)
{
    struct Case {
        const char* name;
        ColorGrid next;
        bool reduceMotion;
        bool breathes;
        double startsAt;
    };
    const Case cases[] = {
        {"reduced motion, empty", blankPicture(), true, true, 10.0},
        {"reduced motion, occupied", smallPicture(), true, false, 0},
        {"animated, empty", blankPicture(), false, true, fadeEnd},
        {"animated, occupied", smallPicture(), false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSceneState scene(smallPicture(), false, 1.1f);
        scene.update(c.next, {}, c.reduceMotion, 10.0);
        // Carries the scene past the fade, so that the anchors counted next are those of the new
        // picture.
        scene.advance(11.0);
        // For the animated empty picture this is 3, which puts the last peak at 10.12 + 3 * 0.032
        // + 0.85 = 11.066.
        const std::size_t last = scene.emptyAnchors().size() - 1;
        // Wireframes start 0.032 s apart and peak 0.85 s after their start.
        const double lastPeak = c.startsAt + double(last) * 0.032 + 0.85;
        scene.advance(lastPeak);
        EXPECT_NEAR(scene.emptyScale(last, lastPeak), c.breathes ? 1.04 : 1.0, 1e-9);
        // Long after the transition only breathing can still be running, as it repeats without
        // end.
        EXPECT_EQ(scene.isAnimating(100.0), c.breathes);
    }
}

TEST(GameSceneState, BounceAndPulseSkipCellsTheSceneDoesNotHold)
{
    GameSceneState scene(smallPicture(), false, 1.1f);
    // The picture has one layer of 2 by 2 cells, so neither coordinate exists and no animation may
    // start.
    scene.bounce({{5, 5, 5}, {0, 0, 3}}, 1.18, 0.008, 0.001, 1.0, 0);
    EXPECT_FALSE(scene.isAnimating(0));
    EXPECT_DOUBLE_EQ(scene.voxelScale(0, 0), 1.0);

    // A pulse reaches only occupied cells; skipped ones keep their place.
    scene.pulse({{1, 0, 0}, {0, 0, 0}}, 1.2, 0.5, 0);
    EXPECT_DOUBLE_EQ(scene.emptyScale(*scene.emptyAnchorIndex({1, 0, 0}), 0.07), 1.0);
    // The empty cell listed first still uses up its 0.5 s step, so the cube peaks at 0.57. In
    // bounceDelays a skipped cell takes no time.
    EXPECT_NEAR(scene.voxelScale(0, 0.5 + 0.07), 1.2, 1e-9);

    // A bounce may also grow a wireframe.
    scene.bounce({{1, 1, 0}}, 1.18, 0.008, 0.001, 1.0, 0);
    EXPECT_DOUBLE_EQ(scene.emptyScale(*scene.emptyAnchorIndex({1, 1, 0}), 0), 0.01);
}

} // namespace
} // namespace quorvane
