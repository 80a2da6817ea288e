// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/levels/ColorGrid.h"

namespace quorvane {

// Cell for cell: equal layer, row and cell counts, an empty cell equal only
// to an empty cell, colours by name. Two grids without layers are equal.
bool colorGridsEqual(const ColorGrid& a, const ColorGrid& b);

// The level-solved test. A 3D level compares the whole pictures; a 2D level
// compares the first layer of the picture with the first layer of the
// target, since both carry sixteen layers of which a flat level uses one.
bool pictureMatchesTarget(const ColorGrid& picture, const ColorGrid& target, bool is3D);

} // namespace quorvane
