// SPDX-License-Identifier: GPL-3.0-or-later
#include "AxisLetterGeometry.h"

#include <QByteArray>
#include <QVector2D>
#include <QVector3D>

#include <array>
#include <span>
#include <vector>

namespace quorvane {

namespace {

// Draws a letter in two steps: strokesOf picks a fixed table of centre lines, and setLetter widens
// each line into a rectangle of two triangles and uploads them all. The constructor fixes the
// vertex layout once, so setLetter has to write exactly three floats per vertex, without an index
// list.
struct Stroke {
    QVector2D from;
    QVector2D to;
};

// The glyphs in a box 0.7 wide and 1 tall about the origin, with strokes a
// sixth of the height thick, as a bold sans-serif capital is.
constexpr float halfWidth = 0.35f;
constexpr float halfHeight = 0.5f;
constexpr float thickness = 1.0f / 6.0f;

const std::array<Stroke, 2> letterX{{{{-halfWidth, halfHeight}, {halfWidth, -halfHeight}},
                                     {{-halfWidth, -halfHeight}, {halfWidth, halfHeight}}}};
// The stem starts at 0.05, a little above the point where the arms meet, so the strokes overlap at
// the joint.
const std::array<Stroke, 3> letterY{{{{-halfWidth, halfHeight}, {0, 0}},
                                     {{halfWidth, halfHeight}, {0, 0}},
                                     {{0, 0.05f}, {0, -halfHeight}}}};
// The bars' centre lines sit half a thickness inside the box, at about ±0.417, so their outer
// edges land on ±0.5. The diagonal ends at the bars' inner edges, about ±0.333.
const std::array<Stroke, 3> letterZ{
    {{{-halfWidth, halfHeight - thickness / 2}, {halfWidth, halfHeight - thickness / 2}},
     {{halfWidth - 0.04f, halfHeight - thickness}, {-halfWidth + 0.04f, -halfHeight + thickness}},
     {{-halfWidth, -halfHeight + thickness / 2}, {halfWidth, -halfHeight + thickness / 2}}}};

std::span<const Stroke> strokesOf(const QString& letter)
{
    if (letter == QLatin1String("X"))
        return letterX;
    if (letter == QLatin1String("Y"))
        return letterY;
    if (letter == QLatin1String("Z"))
        return letterZ;
    return {};
}

} // namespace

AxisLetterGeometry::AxisLetterGeometry(QQuick3DObject* parent)
    : QQuick3DGeometry(parent)
{
    setStride(3 * sizeof(float));
    setPrimitiveType(PrimitiveType::Triangles);
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
}

void AxisLetterGeometry::setLetter(const QString& letter)
{
    if (letter == letter_)
        return;
    letter_ = letter;
    // Each stroke is a rectangle about its segment: two triangles.
    std::vector<float> vertices;
    for (const Stroke& stroke : strokesOf(letter)) {
        const QVector2D along = (stroke.to - stroke.from).normalized();
        // A quarter turn of the direction, half a thickness long. For the stem of Y, which points
        // down, it is (1/12, 0).
        const QVector2D across = QVector2D(-along.y(), along.x()) * (thickness / 2);
        const std::array<QVector2D, 4> corners{stroke.from - across, stroke.to - across, stroke.to + across,
                                               stroke.from + across};
        // Both triangles run counter-clockwise seen from +Z and share the diagonal from corner 0
        // to corner 2.
        for (const int corner : {0, 1, 2, 0, 2, 3})
            vertices.insert(vertices.end(), {corners[std::size_t(corner)].x(), corners[std::size_t(corner)].y(), 0.0f});
    }
    // The byte array copies the floats, so the local vector may go out of scope.
    setVertexData(
        QByteArray(reinterpret_cast<const char*>(vertices.data()), qsizetype(vertices.size() * sizeof(float))));
    // The margin covers stroke corners that reach past the box, as the ends of slanted strokes do.
    setBounds(QVector3D(-halfWidth - thickness, -halfHeight - thickness, 0),
              QVector3D(halfWidth + thickness, halfHeight + thickness, 0));
    update();
    emit letterChanged();
}

} // namespace quorvane
