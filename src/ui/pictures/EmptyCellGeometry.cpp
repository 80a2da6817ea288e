// SPDX-License-Identifier: GPL-3.0-or-later
#include "EmptyCellGeometry.h"

#include "ui/pictures/EmptyCellWireframe.h"
#include "ui/pictures/ScaleAnimation.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quorvane {

namespace {

// Packs all cells into one vertex buffer and one index buffer of line ends. setCells compares the
// new list with the stored one, rebuilds the indices only if the count differs, then rewrites
// every vertex and the bounds. The stored list is replaced last, because both comparisons need the
// previous one.
constexpr int cornersPerCell = int(EmptyCellWireframe::vertices.size());
constexpr int indicesPerCell = int(EmptyCellWireframe::lineIndices.size());

// The largest scale the breathing reaches, for the bounds.
float breathingReach()
{
    static const float reach = [] {
        // Starts at 1 so that the bounds never shrink below the resting size.
        double most = 1.0;
        for (const ScaleAnimation::Step& step : ScaleAnimation::idleBreathing().steps)
            most = std::max(most, step.to);
        return float(most);
    }();
    return reach;
}

} // namespace

EmptyCellGeometry::EmptyCellGeometry(QQuick3DObject* parent)
    : QQuick3DGeometry(parent)
{
    // Eight floats make 32 bytes: position at byte 0, centre at 12, breathing pair at 24.
    setStride(floatsPerVertex * sizeof(float));
    setPrimitiveType(PrimitiveType::Lines);
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
    addAttribute(Attribute::NormalSemantic, 3 * sizeof(float), Attribute::F32Type);
    addAttribute(Attribute::TexCoord0Semantic, 6 * sizeof(float), Attribute::F32Type);
    addAttribute(Attribute::IndexSemantic, 0, Attribute::U32Type);
}

void EmptyCellGeometry::setCells(const std::vector<Cell>& cells)
{
    // The first call has to upload even an empty list, which already equals the initial cells_.
    if (cells == cells_ && uploads_ > 0)
        return;
    using namespace EmptyCellWireframe;
    if (cells.size() != cells_.size() || uploads_ == 0) {
        QByteArray indexData(qsizetype(cells.size() * indicesPerCell * sizeof(std::uint32_t)), Qt::Uninitialized);
        auto* index = reinterpret_cast<std::uint32_t*>(indexData.data());
        for (std::size_t cell = 0; cell < cells.size(); ++cell)
            for (const std::uint32_t corner : lineIndices)
                *index++ = std::uint32_t(cell * cornersPerCell) + corner;
        setIndexData(indexData);
    }

    // The buffer starts uninitialised, so the loop below has to write all eight floats of every
    // corner.
    QByteArray vertexData(qsizetype(cells.size() * cornersPerCell * floatsPerVertex * sizeof(float)),
                          Qt::Uninitialized);
    auto* out = reinterpret_cast<float*>(vertexData.data());
    constexpr float far = std::numeric_limits<float>::max();
    // The box starts inside out, so the first cell replaces both extremes.
    QVector3D low(far, far, far);
    QVector3D high(-far, -far, -far);
    for (const Cell& cell : cells) {
        for (const auto& corner : vertices) {
            for (int axis = 0; axis < 3; ++axis)
                *out++ = cell.centre[axis] + cell.scale * corner[std::size_t(axis)];
            // The flag that ends the vertex tells a cell breathing since 0 from a still one, as
            // both carry 0 as their time.
            for (int axis = 0; axis < 3; ++axis)
                *out++ = cell.centre[axis];
            *out++ = cell.breathingSince.value_or(0.0f);
            *out++ = cell.breathingSince ? 1.0f : 0.0f;
        }
        // The shader enlarges a breathing cell without new vertices, so its bounds have to allow
        // for the largest breath from the start.
        const float side = halfSide * cell.scale * (cell.breathingSince ? breathingReach() : 1.0f);
        const QVector3D reach(side, side, side);
        low = QVector3D(std::min(low.x(), cell.centre.x() - reach.x()), std::min(low.y(), cell.centre.y() - reach.y()),
                        std::min(low.z(), cell.centre.z() - reach.z()));
        high = QVector3D(std::max(high.x(), cell.centre.x() + reach.x()), std::max(high.y(), cell.centre.y() + reach.y()),
                         std::max(high.z(), cell.centre.z() + reach.z()));
    }
    setVertexData(vertexData);
    // Without cells the box is still inside out, so zero bounds are set instead.
    if (cells.empty())
        setBounds({}, {});
    else
        setBounds(low, high);
    cells_ = cells;
    ++uploads_;
    update();
}

} // namespace quorvane
