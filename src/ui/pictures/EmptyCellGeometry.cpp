// SPDX-License-Identifier: GPL-3.0-or-later
#include "EmptyCellGeometry.h"

#include "ui/pictures/EmptyCellWireframe.h"

#include <QVector3D>

namespace quorvane {

EmptyCellGeometry::EmptyCellGeometry(QQuick3DObject* parent)
    : QQuick3DGeometry(parent)
{
    using namespace EmptyCellWireframe;
    QByteArray vertexData(qsizetype(sizeof(vertices)), Qt::Uninitialized);
    memcpy(vertexData.data(), vertices.data(), sizeof(vertices));
    QByteArray indexData(qsizetype(sizeof(lineIndices)), Qt::Uninitialized);
    memcpy(indexData.data(), lineIndices.data(), sizeof(lineIndices));

    setVertexData(vertexData);
    setIndexData(indexData);
    setStride(3 * sizeof(float));
    setPrimitiveType(PrimitiveType::Lines);
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
    addAttribute(Attribute::IndexSemantic, 0, Attribute::U32Type);
    setBounds(QVector3D(-halfSide, -halfSide, -halfSide), QVector3D(halfSide, halfSide, halfSide));
}

} // namespace quorvane
