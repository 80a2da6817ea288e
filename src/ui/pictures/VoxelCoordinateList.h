// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/pictures/VoxelCoordinate.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace quorvane {

// A list of cells as a QML value: the cells that bounce in a picture's next
// transition, in bounce order. Copies share one immutable list, so a 4096-cell
// list costs nothing to pass around.
class VoxelCoordinateList {
    Q_GADGET
    QML_VALUE_TYPE(voxelCoordinateList)
    Q_PROPERTY(int count READ count CONSTANT)

public:
    VoxelCoordinateList();
    explicit VoxelCoordinateList(std::vector<VoxelCoordinate> coordinates);

    const std::vector<VoxelCoordinate>& coordinates() const noexcept { return *coordinates_; }
    int count() const { return int(coordinates_->size()); }

    // The parts of the cell at index; 0 outside the list.
    Q_INVOKABLE int x(int index) const;
    Q_INVOKABLE int y(int index) const;
    Q_INVOKABLE int z(int index) const;

    friend bool operator==(const VoxelCoordinateList& a, const VoxelCoordinateList& b) noexcept
    {
        return a.coordinates_ == b.coordinates_ || *a.coordinates_ == *b.coordinates_;
    }

private:
    const VoxelCoordinate* at(int index) const;

    std::shared_ptr<const std::vector<VoxelCoordinate>> coordinates_;
};

} // namespace quorvane
