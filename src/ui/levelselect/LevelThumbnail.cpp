// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/levelselect/LevelThumbnail.h"

#include <algorithm>
#include <limits>

namespace quorvane {

// Collects the coloured cells of a grid while tracking their extremes, then shifts them so that
// their bounding box is centred on the origin.
LevelThumbnail LevelThumbnail::make(const ColorGrid& grid)
{
    LevelThumbnail thumbnail;
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Starting from opposite infinities lets the first coloured cell set both corners without a
    // special case.
    BoardVector low{inf, inf, inf};
    BoardVector high{-inf, -inf, -inf};
    const std::size_t side = ColorGridHelper::gridSide;
    for (std::size_t z = 0; z < std::min(grid.size(), side); ++z)
        for (std::size_t y = 0; y < std::min(grid[z].size(), side); ++y)
            for (std::size_t x = 0; x < std::min(grid[z][y].size(), side); ++x) {
                const auto& color = grid[z][y][x];
                if (!color)
                    continue;
                const BoardVector at{double(x), double(y), double(z)};
                thumbnail.cells.push_back({at, *color});
                low = {std::min(low.x, at.x), std::min(low.y, at.y), std::min(low.z, at.z)};
                high = {std::max(high.x, at.x), std::max(high.y, at.y), std::max(high.z, at.z)};
            }
    // Without a coloured cell the corners are still infinite and their middle would be NaN, so the
    // default centre is kept.
    if (thumbnail.cells.empty())
        return thumbnail;

    // The cubes' bounding box is symmetric about the cell centres, so its
    // middle is the middle of the extreme cells.
    thumbnail.center = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
    // This needs a second pass because the centre is known only once every cell has been seen.
    // Cells at x 2 and 5 have centre 3.5 and end up at -1.5 and 1.5.
    for (Cell& cell : thumbnail.cells)
        cell.position = {cell.position.x - thumbnail.center.x, cell.position.y - thumbnail.center.y,
                         cell.position.z - thumbnail.center.z};
    return thumbnail;
}

} // namespace quorvane
