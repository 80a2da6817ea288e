// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/levels/ColorGrid.h"

namespace quorvane::ColorGridHelper {

// Builds uniform cubes of gridSide cells per axis; the named grids go through filledGrid, and
// every call returns a new grid the caller owns.
ColorGrid emptyGrid()
{
    return filledGrid(std::nullopt);
}

ColorGrid filledGrid(std::optional<BasicColor> color)
{
    using Row = std::vector<std::optional<BasicColor>>;
    using Layer = std::vector<Row>;
    return ColorGrid(gridSide, Layer(gridSide, Row(gridSide, color)));
}

ColorGrid solidRedGrid()
{
    return filledGrid(BasicColor::red);
}

} // namespace quorvane::ColorGridHelper
