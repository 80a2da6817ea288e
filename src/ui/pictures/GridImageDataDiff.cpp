// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/GridImageDataDiff.h"

#include <algorithm>
#include <optional>

namespace quorvane::GridImageDataDiff {
namespace {

// Turns a colour grid indexed [z][y][x] into flat lists of (x, y, z) coordinates. The two
// whole-grid listings share one helper that collects cells in storage order and then sorts them by
// distance. The change listing keeps storage order and reads the old grid through a bounds-checked
// lookup.
std::vector<VoxelCoordinate> orderedFromReferenceCorner(const ColorGrid& grid, bool occupiedOnly)
{
    std::vector<VoxelCoordinate> coordinates;
    for (std::size_t z = 0; z < grid.size(); ++z)
        for (std::size_t y = 0; y < grid[z].size(); ++y)
            for (std::size_t x = 0; x < grid[z][y].size(); ++x)
                if (!occupiedOnly || grid[z][y][x].has_value())
                    coordinates.push_back({std::int64_t(x), std::int64_t(y), std::int64_t(z)});

    // The floor of 1 keeps the reference at z = 0 for an empty grid. With 3 layers it is (0, 0,
    // 2), so (1, 0, 2) at squared distance 1 comes before (0, 0, 0) at 4.
    const std::int64_t layers = std::max<std::int64_t>(std::int64_t(grid.size()), 1);
    const VoxelCoordinate reference{0, 0, layers - 1};
    // Must stay stable: equal distances keep the order in which the loops collected them.
    std::stable_sort(coordinates.begin(), coordinates.end(), [&](const auto& a, const auto& b) {
        return squaredDistance(a, reference) < squaredDistance(b, reference);
    });
    return coordinates;
}

std::optional<BasicColor> cellAt(const ColorGrid& grid, std::size_t z, std::size_t y, std::size_t x)
{
    // Tested from the outside in, so grid[z] and grid[z][y] are indexed only once known to exist.
    if (z >= grid.size() || y >= grid[z].size() || x >= grid[z][y].size())
        return std::nullopt;
    return grid[z][y][x];
}

} // namespace

std::vector<VoxelCoordinate> allCoordinates(const ColorGrid& grid)
{
    return orderedFromReferenceCorner(grid, false);
}

std::vector<VoxelCoordinate> occupiedCoordinates(const ColorGrid& grid)
{
    return orderedFromReferenceCorner(grid, true);
}

std::vector<VoxelCoordinate> changedCoordinates(const ColorGrid* oldGrid, const ColorGrid& newGrid)
{
    std::vector<VoxelCoordinate> changed;
    for (std::size_t z = 0; z < newGrid.size(); ++z)
        for (std::size_t y = 0; y < newGrid[z].size(); ++y)
            for (std::size_t x = 0; x < newGrid[z][y].size(); ++x) {
                const std::optional<BasicColor> now = newGrid[z][y][x];
                if (!now)
                    continue;
                const std::optional<BasicColor> before = oldGrid ? cellAt(*oldGrid, z, y, x) : std::nullopt;
                // Enum equality is equality of the raw names: one name per case.
                if (before != now)
                    changed.push_back({std::int64_t(x), std::int64_t(y), std::int64_t(z)});
            }
    return changed;
}

} // namespace quorvane::GridImageDataDiff
