// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/levels/ColorGrid.h"
#include "ui/pictures/VoxelCoordinate.h"

#include <vector>

namespace quorvane::GridImageDataDiff {

// Every cell of the grid, empty or not, ordered outward from the reference
// corner (0, 0, layers - 1): by ascending squared distance, ties in layer,
// row, column order. A flat picture grows from its first cell, a solid from
// its front bottom-left corner. Rows may differ in length; each row gives as
// many cells as it holds. No layers: empty.
std::vector<VoxelCoordinate> allCoordinates(const ColorGrid& grid);

// The same order, occupied cells only.
std::vector<VoxelCoordinate> occupiedCoordinates(const ColorGrid& grid);

// The cells of newGrid that hold a colour the old grid does not hold at the
// same indices (empty there, another colour, or outside the old grid; no old
// grid at all counts as empty), in layer, row, column order. A cell emptied
// by the change is never listed: there is nothing to bounce.
std::vector<VoxelCoordinate> changedCoordinates(const ColorGrid* oldGrid, const ColorGrid& newGrid);

} // namespace quorvane::GridImageDataDiff
