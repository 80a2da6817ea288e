// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/VoxelBounds.h"

#include <algorithm>
#include <limits>

namespace quorvane {

// Measures a colour grid, indexed by layer, row and cell, and turns it into the inclusive box a
// camera frames. The box comes from a scan for occupied cells or, failing that, from the grid's
// largest counts, so the longest row or layer decides where lengths differ. Nothing is kept
// between calls.
std::int64_t VoxelBounds::gridHeight(const ColorGrid& grid)
{
    std::int64_t rows = 0;
    for (const auto& layer : grid)
        rows = std::max(rows, std::int64_t(layer.size()));
    return std::max<std::int64_t>(rows, 1);
}

std::int64_t VoxelBounds::gridWidth(const ColorGrid& grid)
{
    std::int64_t cells = 0;
    for (const auto& layer : grid)
        for (const auto& row : layer)
            cells = std::max(cells, std::int64_t(row.size()));
    return std::max<std::int64_t>(cells, 1);
}

std::optional<VoxelBounds> VoxelBounds::occupied(const ColorGrid& grid)
{
    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    constexpr auto least = std::numeric_limits<std::int64_t>::min();
    // Each minimum starts at the largest value and each maximum at the smallest, so the first
    // occupied cell sets all six; occupied cells at x 2 and x 5 end as minX 2 and maxX 5.
    VoxelBounds bounds{most, least, most, least, most, least};
    bool any = false;
    for (std::size_t z = 0; z < grid.size(); ++z)
        for (std::size_t y = 0; y < grid[z].size(); ++y)
            for (std::size_t x = 0; x < grid[z][y].size(); ++x) {
                if (!grid[z][y][x])
                    continue;
                any = true;
                bounds.minX = std::min(bounds.minX, std::int64_t(x));
                bounds.maxX = std::max(bounds.maxX, std::int64_t(x));
                bounds.minY = std::min(bounds.minY, std::int64_t(y));
                bounds.maxY = std::max(bounds.maxY, std::int64_t(y));
                bounds.minZ = std::min(bounds.minZ, std::int64_t(z));
                bounds.maxZ = std::max(bounds.maxZ, std::int64_t(z));
            }
    if (!any)
        return std::nullopt;
    return bounds;
}

VoxelBounds VoxelBounds::forCamera(const ColorGrid& grid, bool fitToOccupiedVoxels)
{
    if (fitToOccupiedVoxels)
        if (const std::optional<VoxelBounds> bounds = occupied(grid))
            return *bounds;
    const std::int64_t layers = std::max<std::int64_t>(std::int64_t(grid.size()), 1);
    // One off each count gives the last index. The counts are at least 1, so an empty grid yields
    // 0 to 0 on each axis.
    return {0, gridWidth(grid) - 1, 0, gridHeight(grid) - 1, 0, layers - 1};
}

} // namespace quorvane
