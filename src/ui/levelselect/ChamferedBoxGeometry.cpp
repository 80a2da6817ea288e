// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChamferedBoxGeometry.h"

#include <QVector3D>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace quorvane {
namespace {

constexpr float halfSide = 0.5f;

// A face of the box: its outward normal axis and sign, and the two axes
// along it, ordered so that u x v points outward (counter-clockwise seen
// from outside).
struct Face {
    int normalAxis;
    float sign;
    int uAxis;
    int vAxis;
};

constexpr std::array<Face, 6> faces{{
    {0, +1, 1, 2}, {0, -1, 2, 1},
    {1, +1, 2, 0}, {1, -1, 0, 2},
    {2, +1, 0, 1}, {2, -1, 1, 0},
}};

// Where the grid lines of a face fall along one axis: through each rounded
// rim in even steps, and once across the flat middle.
std::vector<float> gridLines(float radius)
{
    std::vector<float> lines;
    const int steps = ChamferedBoxGeometry::edgeSegments;
    for (int k = 0; k <= steps; ++k)
        lines.push_back(-halfSide + radius * float(k) / float(steps));
    for (int k = steps; k >= 0; --k)
        lines.push_back(halfSide - radius * float(k) / float(steps));
    return lines;
}

} // namespace

ChamferedBoxGeometry::ChamferedBoxGeometry(QQuick3DObject* parent)
    : QQuick3DGeometry(parent)
{
    rebuild();
}

void ChamferedBoxGeometry::setRadius(double radius)
{
    radius = std::clamp(radius, 0.0, double(halfSide));
    if (radius == radius_)
        return;
    radius_ = radius;
    rebuild();
    emit radiusChanged();
}

// Each point of a subdivided box is pulled onto the rounded surface: it is
// moved to the inner box shrunk by the radius, then out along the direction
// it came from by the radius. Flat parts stay where they are; the rims and
// corners become quarter circles and eighth spheres whose normal is that
// direction.
void ChamferedBoxGeometry::rebuild()
{
    const float radius = float(radius_);
    const float inner = halfSide - radius;
    const std::vector<float> lines = gridLines(radius);
    const int side = int(lines.size());

    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(std::size_t(6 * side * side * 6));
    for (const Face& face : faces) {
        const auto first = std::uint32_t(vertices.size() / 6);
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                QVector3D onBox;
                onBox[face.normalAxis] = face.sign * halfSide;
                onBox[face.uAxis] = lines[std::size_t(i)];
                onBox[face.vAxis] = lines[std::size_t(j)];
                QVector3D core;
                for (int axis = 0; axis < 3; ++axis)
                    core[axis] = std::clamp(onBox[axis], -inner, inner);
                QVector3D normal = (onBox - core).normalized();
                if (normal.isNull())
                    normal[face.normalAxis] = face.sign;
                const QVector3D position = core + radius * normal;
                vertices.insert(vertices.end(), {position.x(), position.y(), position.z(),
                                                 normal.x(), normal.y(), normal.z()});
            }
        for (int j = 0; j + 1 < side; ++j)
            for (int i = 0; i + 1 < side; ++i) {
                const auto at = [&](int di, int dj) { return std::uint32_t(first + (j + dj) * side + i + di); };
                indices.insert(indices.end(), {at(0, 0), at(1, 0), at(1, 1), at(0, 0), at(1, 1), at(0, 1)});
            }
    }

    clear();
    setStride(6 * sizeof(float));
    setPrimitiveType(PrimitiveType::Triangles);
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
    addAttribute(Attribute::NormalSemantic, 3 * sizeof(float), Attribute::F32Type);
    addAttribute(Attribute::IndexSemantic, 0, Attribute::U32Type);
    setVertexData(QByteArray(reinterpret_cast<const char*>(vertices.data()), qsizetype(vertices.size() * sizeof(float))));
    setIndexData(QByteArray(reinterpret_cast<const char*>(indices.data()),
                            qsizetype(indices.size() * sizeof(std::uint32_t))));
    setBounds(QVector3D(-halfSide, -halfSide, -halfSide), QVector3D(halfSide, halfSide, halfSide));
    update();
}

} // namespace quorvane
