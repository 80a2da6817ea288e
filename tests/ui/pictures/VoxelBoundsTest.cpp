// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/CameraFit.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Runs tables of grids and boxes through VoxelBounds and CameraFit. A grid is indexed by layer,
// row and column, while a box is written as the inclusive lowest and highest x, y and z, so a
// cell's indices turn up in reverse order in its box. The fit cases start from boxes written by
// hand, so they do not depend on how a grid is measured.
constexpr auto red = BasicColor::red;
constexpr std::nullopt_t none = std::nullopt;

struct BoundsCase {
    const char* name;
    ColorGrid grid;
    bool fitToOccupied;
    VoxelBounds expected;
};

TEST(VoxelBounds, FramesTheOccupiedCellsOrTheWholeGrid)
{
    ColorGrid oneCell = ColorGridHelper::emptyGrid();
    oneCell[2][5][7] = red;
    const BoundsCase cases[] = {
        {"no layers", {}, false, {0, 0, 0, 0, 0, 0}},
        {"no layers, occupied asked", {}, true, {0, 0, 0, 0, 0, 0}},
        {"all empty falls back to the grid", ColorGridHelper::emptyGrid(), true, {0, 15, 0, 15, 0, 15}},
        {"one occupied cell", oneCell, true, {7, 7, 5, 5, 2, 2}},
        {"one occupied cell, whole grid", oneCell, false, {0, 15, 0, 15, 0, 15}},
        // The widest row and the tallest layer set the grid's size.
        {"ragged", {{{none}, {none, none, none}}, {{none}, {none}, {none}, {none}}}, false, {0, 2, 0, 3, 0, 1}},
        {"spread", {{{red, none}, {none, none}}, {{none, none}, {none, red}}}, true, {0, 1, 0, 1, 0, 1}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VoxelBounds::forCamera(c.grid, c.fitToOccupied), c.expected);
    }
    // An empty grid makes occupied() itself come out false; the fallback to the whole grid belongs
    // to forCamera().
    EXPECT_FALSE(VoxelBounds::occupied(ColorGridHelper::emptyGrid()));
}

struct FitCase {
    const char* name;
    VoxelBounds bounds;
    float padding;
    ScenePoint target;
    float radius;
    double distance;
};

TEST(CameraFit, StandsOffAboveAndRightOfTheCentre)
{
    // The radius is half the longest side counted in cells, (15 - 0 + 1) / 2 = 8, but the target
    // is the midpoint of the indices, (0 + 15) / 2 = 7.5. The padding scales only the first term
    // of the distance; the second is 0.45 * radius, here 3.6.
    const FitCase cases[] = {
        {"whole solid", {0, 15, 0, 15, 0, 15}, 1.1f, {7.5, 7.5, 7.5}, 8.0f, 8.0 / 0.26794916 * 1.1 + 3.6},
        {"single cell", {3, 3, 4, 4, 5, 5}, 1.1f, {3, 4, 5}, 0.5f, 0.5 / 0.26794916 * 1.1 + 0.225},
        {"flat picture", {0, 15, 0, 15, 0, 0}, 1.0f, {7.5, 7.5, 0}, 8.0f, 8.0 / 0.26794916 + 3.6},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CameraFit fit = CameraFit::fit(c.bounds, c.padding);
        EXPECT_EQ(fit.target, c.target);
        EXPECT_FLOAT_EQ(fit.radius, c.radius);
        EXPECT_NEAR(fit.distance, c.distance, 1e-4);
        EXPECT_NEAR(fit.position.x, c.target.x + 0.7 * c.radius, 1e-5);
        EXPECT_NEAR(fit.position.y, c.target.y + 0.6 * c.radius, 1e-5);
        EXPECT_NEAR(fit.position.z, c.target.z + c.distance, 1e-4);
    }
    EXPECT_NEAR(CameraFit::fit({0, 15, 0, 15, 0, 15}, 1.1f).distance, 36.44, 0.01);
}

} // namespace
} // namespace quorvane
