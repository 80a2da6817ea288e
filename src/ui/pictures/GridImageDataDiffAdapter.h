// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PictureGrid.h"
#include "VoxelCoordinateList.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The cell orderings of a picture for QML: the game screen picks the cells
// that bounce from them.
class GridImageDataDiffAdapter : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(GridImageDataDiff)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE quorvane::VoxelCoordinateList allCoordinates(const quorvane::PictureGrid& picture) const;
    Q_INVOKABLE quorvane::VoxelCoordinateList occupiedCoordinates(const quorvane::PictureGrid& picture) const;
    Q_INVOKABLE quorvane::VoxelCoordinateList changedCoordinates(const quorvane::PictureGrid& oldPicture,
                                                                 const quorvane::PictureGrid& newPicture) const;
};

} // namespace quorvane
