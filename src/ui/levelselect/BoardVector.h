// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvane {

// A point, offset or set of Euler angles (radians) of the level board, in
// board units: one slot cube is 1 x 1 x 1.
struct BoardVector {
    double x = 0;
    double y = 0;
    double z = 0;

    friend bool operator==(const BoardVector&, const BoardVector&) = default;
};

} // namespace quorvane
