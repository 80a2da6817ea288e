// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/levels/ColorGrid.h"

#include <cstdint>
#include <optional>

namespace quorvane {

// Inclusive cell indices on each axis.
struct VoxelBounds {
    std::int64_t minX = 0;
    std::int64_t maxX = 0;
    std::int64_t minY = 0;
    std::int64_t maxY = 0;
    std::int64_t minZ = 0;
    std::int64_t maxZ = 0;

    friend bool operator==(const VoxelBounds&, const VoxelBounds&) = default;

    // The most rows of any layer; at least 1 (also without layers).
    static std::int64_t gridHeight(const ColorGrid& grid);
    // The most cells of any row of any layer; at least 1.
    static std::int64_t gridWidth(const ColorGrid& grid);
    // The box around the occupied cells; nothing when no cell is occupied.
    static std::optional<VoxelBounds> occupied(const ColorGrid& grid);
    // What the camera frames: the occupied box when asked for and there is
    // one, else the whole grid (a grid without layers counts one layer).
    static VoxelBounds forCamera(const ColorGrid& grid, bool fitToOccupiedVoxels);
};

} // namespace quorvane
