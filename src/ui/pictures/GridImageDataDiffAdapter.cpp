// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridImageDataDiffAdapter.h"

#include "ui/pictures/GridImageDataDiff.h"

namespace quorvane {

// Forwards picture queries to the free functions of the same names, taking the grids out of the
// pictures and wrapping the resulting vector in a list.
VoxelCoordinateList GridImageDataDiffAdapter::allCoordinates(const PictureGrid& picture) const
{
    return VoxelCoordinateList(GridImageDataDiff::allCoordinates(picture.grid()));
}

VoxelCoordinateList GridImageDataDiffAdapter::occupiedCoordinates(const PictureGrid& picture) const
{
    return VoxelCoordinateList(GridImageDataDiff::occupiedCoordinates(picture.grid()));
}

VoxelCoordinateList GridImageDataDiffAdapter::changedCoordinates(const PictureGrid& oldPicture,
                                                                 const PictureGrid& newPicture) const
{
    // The old grid is always given here, so the no-old-grid case never arises through this call.
    return VoxelCoordinateList(GridImageDataDiff::changedCoordinates(&oldPicture.grid(), newPicture.grid()));
}

} // namespace quorvane
