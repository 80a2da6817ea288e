// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace quorvane {

// One cell of a colour grid: x is the column (innermost index), y the row,
// z the layer (outermost index). Keys the cube scene's cells and names the
// cells that bounce when a picture changes.
struct VoxelCoordinate {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t z = 0;

    friend bool operator==(const VoxelCoordinate&, const VoxelCoordinate&) = default;
};

// (x1 - x2)² + (y1 - y2)² + (z1 - z2)²; cannot overflow for the game's grids.
std::int64_t squaredDistance(const VoxelCoordinate& a, const VoxelCoordinate& b);

} // namespace quorvane

template<>
struct std::hash<quorvane::VoxelCoordinate> {
    std::size_t operator()(const quorvane::VoxelCoordinate& coordinate) const noexcept;
};
