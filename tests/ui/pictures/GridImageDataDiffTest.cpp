// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/GridImageDataDiff.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace quorvane {
namespace {

using Coordinates = std::vector<VoxelCoordinate>;
constexpr auto red = BasicColor::red;
constexpr auto blue = BasicColor::blue;
// Typed as nullopt_t, so inside a grid literal it converts to an empty optional cell.
constexpr std::nullopt_t none = std::nullopt;

TEST(VoxelCoordinate, EqualCoordinatesKeyOneEntry)
{
    // The third key holds the same numbers in reverse, so it must stay a separate entry.
    std::unordered_set<VoxelCoordinate> cells{{1, 2, 3}, {1, 2, 3}, {3, 2, 1}};
    EXPECT_EQ(cells.size(), 2u);
    // An unordered_set finds duplicates only if equal keys hash alike; unequal keys may still
    // collide.
    EXPECT_EQ(std::hash<VoxelCoordinate>{}({1, 2, 3}), std::hash<VoxelCoordinate>{}({1, 2, 3}));
    // The differences are 1, 2 and -12, which gives 149.
    EXPECT_EQ(squaredDistance({1, 2, 3}, {0, 0, 15}), 1 + 4 + 144);
}

struct OrderCase {
    const char* name;
    // Nested as layers, rows, cells: the cell at [z][y][x] has the coordinate (x, y, z).
    ColorGrid grid;
    // Both lists are compared element by element, so their order counts as much as their content.
    Coordinates all;
    Coordinates occupied;
};

TEST(GridImageDataDiff, OrdersCellsOutwardFromTheReferenceCorner)
{
    // Distances run from (0, 0, last layer), and ties keep layer, row, column order. With two
    // layers, (0, 0, 0) and (1, 0, 1) both lie at 1, and layer 0 goes first.
    const OrderCase cases[] = {
        {"no layers", {}, {}, {}},
        {"layer without rows", {{}}, {}, {}},
        // The two cells at distance 1 keep row-major order.
        {"one layer of 2 x 2", {{{red, none}, {none, blue}}}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 1, 0}}},
        {"all empty", {{{none, none}}}, {{0, 0, 0}, {1, 0, 0}}, {}},
        // Rows of different lengths give what they hold.
        {"ragged rows", {{{none}, {red, red, red}}}, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}}, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}},
        // Two layers: the corner is (0, 0, 1), so the upper layer comes first.
        {"two layers", {{{red, red}}, {{none, red}}}, {{0, 0, 1}, {0, 0, 0}, {1, 0, 1}, {1, 0, 0}}, {{0, 0, 0}, {1, 0, 1}, {1, 0, 0}}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GridImageDataDiff::allCoordinates(c.grid), c.all);
        EXPECT_EQ(GridImageDataDiff::occupiedCoordinates(c.grid), c.occupied);
    }
}

TEST(GridImageDataDiff, ASolidStartsAtItsFrontCornerAndEndsAtTheFarOne)
{
    const Coordinates all = GridImageDataDiff::allCoordinates(ColorGridHelper::emptyGrid());
    // Fatal on mismatch, since front() and back() need a vector that isn't empty.
    ASSERT_EQ(all.size(), 4096u);
    EXPECT_EQ(all.front(), (VoxelCoordinate{0, 0, 15}));
    // Its squared distance from the corner is 3 * 225 = 675, the largest in a 16 x 16 x 16 grid.
    EXPECT_EQ(all.back(), (VoxelCoordinate{15, 15, 0}));
    const VoxelCoordinate corner{0, 0, 15};
    for (std::size_t i = 1; i < all.size(); ++i)
        ASSERT_LE(squaredDistance(all[i - 1], corner), squaredDistance(all[i], corner)) << i;
}

struct ChangeCase {
    const char* name;
    // No value is passed as a null pointer, which differs from a grid without layers.
    std::optional<ColorGrid> oldGrid;
    ColorGrid newGrid;
    Coordinates changed;
};

TEST(GridImageDataDiff, ListsCellsThatGainOrChangeTheirColour)
{
    // Changes come in layer, row, column order, not outward: in "grown", (1, 0, 0) precedes (0, 0,
    // 1), though the latter is the reference corner.
    const ChangeCase cases[] = {
        {"no old picture", std::nullopt, {{{red, none, blue}}}, {{0, 0, 0}, {2, 0, 0}}},
        {"same picture", ColorGrid{{{red, none}}}, {{{red, none}}}, {}},
        {"recoloured and added", ColorGrid{{{red, none}}}, {{{blue, red}}}, {{0, 0, 0}, {1, 0, 0}}},
        // An emptied cell has nothing to bounce.
        {"emptied", ColorGrid{{{red, red}}}, {{{none, red}}}, {}},
        // Cells beyond the old grid's rows and layers count as empty before.
        {"grown", ColorGrid{{{red}}}, {{{red, red}}, {{red}}}, {{1, 0, 0}, {0, 0, 1}}},
        {"old without layers", ColorGrid{}, {{{none, blue}}}, {{1, 0, 0}}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GridImageDataDiff::changedCoordinates(c.oldGrid ? &*c.oldGrid : nullptr, c.newGrid), c.changed);
    }
}

} // namespace
} // namespace quorvane
