// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQuick3DGeometry>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvane {

// The wireframes of a picture's empty cells as one line geometry: each cell
// the twelve edges of a 0.8 cube about its centre, at its own scale. One
// draw call for them all, however many: a software renderer pays for every
// instance of an instanced draw, and a solid picture has thousands of empty
// cells. The scene hands over every cell each time; unchanged cells cost
// nothing, and the index list is rebuilt only when the number of cells changes.
class EmptyCellGeometry : public QQuick3DGeometry {
    Q_OBJECT
    QML_ANONYMOUS

public:
    struct Cell {
        QVector3D centre;
        float scale = 1.0f;

        friend bool operator==(const Cell&, const Cell&) = default;
    };

    explicit EmptyCellGeometry(QQuick3DObject* parent = nullptr);

    void setCells(const std::vector<Cell>& cells);
    int count() const noexcept { return int(cells_.size()); }
    const std::vector<Cell>& cells() const noexcept { return cells_; }
    // How many times the vertices went to the renderer, for tests.
    int uploads() const noexcept { return uploads_; }

private:
    std::vector<Cell> cells_;
    int uploads_ = 0;
};

} // namespace quorvane
