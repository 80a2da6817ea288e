// SPDX-License-Identifier: GPL-3.0-or-later
#include "VoxelCoordinateList.h"

#include <utility>

namespace quorvane {

// Holds a list of cells behind a shared pointer and reads single coordinates from it by index.
// Both constructors allocate a vector, even for an empty list, so the readers dereference the
// pointer without a check. x(), y() and z() go through at() and turn its null into 0.
VoxelCoordinateList::VoxelCoordinateList()
    : coordinates_(std::make_shared<const std::vector<VoxelCoordinate>>())
{
}

VoxelCoordinateList::VoxelCoordinateList(std::vector<VoxelCoordinate> coordinates)
    : coordinates_(std::make_shared<const std::vector<VoxelCoordinate>>(std::move(coordinates)))
{
}

const VoxelCoordinate* VoxelCoordinateList::at(int index) const
{
    return index >= 0 && std::size_t(index) < coordinates_->size() ? &(*coordinates_)[std::size_t(index)] : nullptr;
}

int VoxelCoordinateList::x(int index) const
{
    const VoxelCoordinate* cell = at(index);
    return cell ? int(cell->x) : 0;
}

int VoxelCoordinateList::y(int index) const
{
    const VoxelCoordinate* cell = at(index);
    return cell ? int(cell->y) : 0;
}

int VoxelCoordinateList::z(int index) const
{
    const VoxelCoordinate* cell = at(index);
    return cell ? int(cell->z) : 0;
}

} // namespace quorvane
