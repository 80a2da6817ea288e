// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/expression/BasicColor.h"

#include <optional>
#include <vector>

namespace quorvane {

// A picture: layers (z) of rows (y) of cells (x), indexed grid[z][y][x]; an
// absent colour is an empty cell. It is a plain nested list, so its equality
// (std::vector's) compares the layer, row and cell counts before the cells:
// a one-layer picture never equals a sixteen-layer one, even when the extra
// layers are empty.
using ColorGrid = std::vector<std::vector<std::vector<std::optional<BasicColor>>>>;

namespace ColorGridHelper {

inline constexpr int gridSide = 16;

// The blank picture every target and every evaluated picture starts from:
// 16 layers of 16 rows of 16 empty cells.
ColorGrid emptyGrid();
// 16 layers of 16 rows of 16 cells, each set to color (an absent colour
// gives emptyGrid()).
ColorGrid filledGrid(std::optional<BasicColor> color);
// filledGrid(red).
ColorGrid solidRedGrid();

} // namespace ColorGridHelper

} // namespace quorvane
