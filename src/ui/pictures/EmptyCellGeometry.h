// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQuick3DGeometry>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace quorvane {

// The wireframes of a picture's empty cells as one line geometry: each cell
// the twelve edges of a 0.8 cube about its centre, at its own scale. One
// draw call for them all, however many: a software renderer pays for every
// instance of an instanced draw, and a solid picture has thousands of empty
// cells. The scene hands over every cell each time; unchanged cells cost
// nothing, and the index list is rebuilt only when the number of cells changes.
//
// A breathing cell carries the moment it began breathing, in seconds on the
// breathing's clock, and its centre: the wireframes' vertex shader
// (EmptyCellWireframe.vert) scales it about that centre from the one clock
// value the material is given each frame, so nothing here changes while
// the cells only breathe.
class EmptyCellGeometry : public QQuick3DGeometry {
    Q_OBJECT
    QML_ANONYMOUS

public:
    struct Cell {
        QVector3D centre;
        float scale = 1.0f;
        std::optional<float> breathingSince;

        friend bool operator==(const Cell&, const Cell&) = default;
    };

    // Per vertex: the corner at the cell's scale, the cell's centre (as the
    // normal), and (breathing since, 1) or (0, 0) (as the first UV).
    static constexpr int floatsPerVertex = 8;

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
