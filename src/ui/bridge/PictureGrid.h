// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/levels/ColorGrid.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace quorvane {

// An evaluated picture as a QML value: layers of rows of cells, read by
// (layer, row, column), the order the picture itself is indexed in. Copies
// share one immutable grid, so handing the picture around costs nothing; the
// 3D views read grid() directly.
class PictureGrid {
    Q_GADGET
    QML_VALUE_TYPE(pictureGrid)
    Q_PROPERTY(int layerCount READ layerCount CONSTANT)
    Q_PROPERTY(int rowCount READ rowCount CONSTANT)
    Q_PROPERTY(int columnCount READ columnCount CONSTANT)

public:
    // No layers.
    PictureGrid();
    explicit PictureGrid(ColorGrid grid);

    const ColorGrid& grid() const noexcept { return *grid_; }

    int layerCount() const;
    // Of the first layer; 0 without layers.
    int rowCount() const;
    int columnCount() const;

    // The colour's raw value ("coral"); empty for an empty cell or a cell
    // outside the picture.
    Q_INVOKABLE QString colorName(int layer, int row, int column) const;
    // The colour to draw; invalid for an empty cell or a cell outside the picture.
    Q_INVOKABLE QColor color(int layer, int row, int column) const;

    friend bool operator==(const PictureGrid& a, const PictureGrid& b) noexcept
    {
        return a.grid_ == b.grid_ || *a.grid_ == *b.grid_;
    }

private:
    std::optional<BasicColor> cell(int layer, int row, int column) const;

    std::shared_ptr<const ColorGrid> grid_;
};

} // namespace quorvane
