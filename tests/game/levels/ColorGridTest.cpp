// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/levels/ColorGrid.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Checks how grids of optional colours, 16 cells along each of three axes, are built and compared.
// The comparison has to tell apart grids of different shape as well as different cells, since
// other tests compare whole pictures with a single equality.
TEST(ColorGridTest, EmptyGridIsSixteenCubedAndBlank)
{
    const ColorGrid grid = ColorGridHelper::emptyGrid();
    ASSERT_EQ(grid.size(), 16u);
    for (const auto& layer : grid) {
        ASSERT_EQ(layer.size(), 16u);
        for (const auto& row : layer) {
            ASSERT_EQ(row.size(), 16u);
            for (const auto& cell : row)
                EXPECT_FALSE(cell.has_value());
        }
    }
}

TEST(ColorGridTest, FilledGridSetsEveryCell)
{
    const ColorGrid red = ColorGridHelper::solidRedGrid();
    ASSERT_EQ(red.size(), 16u);
    for (const auto& layer : red) {
        ASSERT_EQ(layer.size(), 16u);
        for (const auto& row : layer)
            EXPECT_EQ(row, std::vector<std::optional<BasicColor>>(16, BasicColor::red));
    }
    // Filling with no colour is the same as asking for an empty grid.
    EXPECT_EQ(ColorGridHelper::filledGrid(std::nullopt), ColorGridHelper::emptyGrid());
}

TEST(ColorGridTest, EqualityComparesShapeBeforeCells)
{
    const ColorGrid full = ColorGridHelper::emptyGrid();
    // Every cell in both grids is blank, so only the number of layers can make them differ.
    const ColorGrid firstLayerOnly(full.begin(), full.begin() + 1);
    EXPECT_NE(firstLayerOnly, full);

    ColorGrid shortRow = full;
    // A single cell missing from one row is enough to break equality.
    shortRow[3][4].pop_back();
    EXPECT_NE(shortRow, full);

    EXPECT_EQ(ColorGrid{}, ColorGrid{});
}

TEST(ColorGridTest, EqualityComparesCellsByColour)
{
    ColorGrid a = ColorGridHelper::emptyGrid();
    ColorGrid b = ColorGridHelper::emptyGrid();
    a[2][3][4] = BasicColor::green;
    EXPECT_NE(a, b); // a colour never equals an empty cell
    // Both cells are now filled, so this difference rests on the colour alone.
    b[2][3][4] = BasicColor::lime;
    EXPECT_NE(a, b);
    b[2][3][4] = BasicColor::green;
    EXPECT_EQ(a, b);
}

} // namespace
} // namespace quorvane
