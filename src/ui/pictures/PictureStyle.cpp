// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureStyle.h"

#include "ui/pictures/CubeMaterial.h"

namespace quorvane {
namespace {

// Every colour's surface differs only in its colour, which the instances carry.
const CubeSurface& anyCube()
{
    // Gray is an arbitrary pick. Only values common to all colours may be read through this
    // surface, never its colour.
    return CubeMaterial::material(BasicColor::gray);
}

} // namespace

// Exposed as a CONSTANT property, like the others here: QML gets no change signal, so the value
// must stay the same while the program runs.
double PictureStyle::cubeOpacity() const
{
    return anyCube().opacity;
}

double PictureStyle::cubeMetalness() const
{
    return anyCube().metalness;
}

double PictureStyle::cubeRoughness() const
{
    return anyCube().roughness;
}

double PictureStyle::cubeSpecularAmount() const
{
    return anyCube().specularAmount;
}

QColor PictureStyle::wireframeColor() const
{
    const WireframeSurface& wireframe = CubeMaterial::wireframe();
    // The alpha comes from diffuseAlpha; the surface's separate opacity is not multiplied in and
    // reaches QML through wireframeOpacity().
    return QColor::fromRgbF(float(wireframe.color.red), float(wireframe.color.green), float(wireframe.color.blue),
                            float(wireframe.diffuseAlpha));
}

double PictureStyle::wireframeOpacity() const
{
    return CubeMaterial::wireframe().opacity;
}

// The desktop's system red, green and blue.
QColor PictureStyle::xAxisColor() const
{
    return QColor::fromRgbF(1.0f, 0.231f, 0.188f);
}

QColor PictureStyle::yAxisColor() const
{
    return QColor::fromRgbF(0.157f, 0.804f, 0.255f);
}

QColor PictureStyle::zAxisColor() const
{
    return QColor::fromRgbF(0.0f, 0.478f, 1.0f);
}

Spring PictureStyle::popInSpring() const
{
    // The spring's numbers are template arguments, so they must be compile-time constants.
    return Spring::make<0.95, 0.55>();
}

} // namespace quorvane
