// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/VoxelCoordinate.h"

namespace quorvane {

std::int64_t squaredDistance(const VoxelCoordinate& a, const VoxelCoordinate& b)
{
    const std::int64_t dx = a.x - b.x;
    const std::int64_t dy = a.y - b.y;
    const std::int64_t dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

} // namespace quorvane

std::size_t std::hash<quorvane::VoxelCoordinate>::operator()(const quorvane::VoxelCoordinate& coordinate) const noexcept
{
    // x, y and z in that order, each mixed into the running value.
    std::size_t seed = 0;
    for (const std::int64_t part : {coordinate.x, coordinate.y, coordinate.z})
        seed ^= std::hash<std::int64_t>{}(part) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}
