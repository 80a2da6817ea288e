// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/levelselect/LevelThumbnail.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Checks how LevelThumbnail::make turns a colour grid into a list of coloured cells placed around
// a common centre. The grid is indexed layer, row, column, while positions come out as x, y, z.
// The cases go from two cells in one layer, through a full solid, to empty and ragged grids.
TEST(LevelThumbnailTest, flatPictureIsOneLayerCentredOnItsOccupiedCells)
{
    ColorGrid grid = ColorGridHelper::emptyGrid();
    grid[0][2][3] = BasicColor::red;
    grid[0][6][9] = BasicColor::blue;

    const LevelThumbnail thumbnail = LevelThumbnail::make(grid);
    ASSERT_EQ(thumbnail.cells.size(), 2u);
    EXPECT_EQ(thumbnail.center, (BoardVector{6, 4, 0}));
    // Positions are offsets from the centre: the red cell at x 3, y 2 becomes 3 - 6 = -3 and 2 - 4
    // = -2.
    EXPECT_EQ(thumbnail.cells[0].position, (BoardVector{-3, -2, 0}));
    EXPECT_EQ(thumbnail.cells[0].color, BasicColor::red);
    EXPECT_EQ(thumbnail.cells[1].position, (BoardVector{3, 2, 0}));
}

TEST(LevelThumbnailTest, solidIsCentredInAllThreeAxes)
{
    const LevelThumbnail thumbnail = LevelThumbnail::make(ColorGridHelper::solidRedGrid());
    EXPECT_EQ(thumbnail.cells.size(), 4096u);
    // Indices run from 0 to 15 on each axis, so the midpoint falls between two cells.
    EXPECT_EQ(thumbnail.center, (BoardVector{7.5, 7.5, 7.5}));
    EXPECT_EQ(thumbnail.cells.front().position, (BoardVector{-7.5, -7.5, -7.5}));
    EXPECT_EQ(thumbnail.cells.back().position, (BoardVector{7.5, 7.5, 7.5}));
}

TEST(LevelThumbnailTest, emptyOrOddlyShapedPicturesGiveWhatTheyHold)
{
    EXPECT_TRUE(LevelThumbnail::make(ColorGridHelper::emptyGrid()).cells.empty());
    EXPECT_TRUE(LevelThumbnail::make({}).cells.empty());

    // A ragged picture, and cells beyond the sixteenth, are read as far as they go.
    ColorGrid ragged{{{BasicColor::green}, {}}};
    ragged[0][0].resize(20, BasicColor::green);
    EXPECT_EQ(LevelThumbnail::make(ragged).cells.size(), 16u);
}

} // namespace
} // namespace quorvane
