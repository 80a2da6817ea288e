// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/levels/ColorGrid.h"
#include "ui/levelselect/BoardVector.h"

#include <vector>

namespace quorvane {

// The miniature of a level's target picture inside its slot cube: one small
// cube per coloured cell, drawn by the view as a single instanced node.
struct LevelThumbnail {
    struct Cell {
        BoardVector position; // cell x, row y (row 0 lowest), layer z, less the centre
        BasicColor color = BasicColor::gray;
    };

    static constexpr double cellCubeSide = 0.8; // in cell units
    static constexpr double scale = 0.05;       // a full row of 16 cells is 0.8 board units long
    static constexpr BoardVector offset{0, 0, 0.06}; // within the slot

    std::vector<Cell> cells;
    // The centre of the occupied cells' cubes, in cell units, already taken
    // off every cell's position so that the model sits centred in its slot.
    BoardVector center;

    // Reads at most 16 layers, rows and cells; a smaller or ragged grid simply
    // has fewer cells. An all-empty grid gives no cells and a zero centre.
    static LevelThumbnail make(const ColorGrid& grid);
};

} // namespace quorvane
