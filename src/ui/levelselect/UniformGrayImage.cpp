// SPDX-License-Identifier: GPL-3.0-or-later
#include "UniformGrayImage.h"

#include <QSize>

#include <algorithm>
#include <cmath>

namespace quorvane {

UniformGrayImage::UniformGrayImage(QQuick3DObject* parent)
    : QQuick3DTextureData(parent)
{
    rebuild();
}

void UniformGrayImage::setGray(double gray)
{
    gray = std::clamp(gray, 0.0, 1.0);
    if (gray == gray_)
        return;
    gray_ = gray;
    rebuild();
    emit grayChanged();
}

void UniformGrayImage::rebuild()
{
    // The renderer reads a light probe's values as linear light; the gray is
    // given as a display value, as colours are.
    const double linear = gray_ <= 0.04045 ? gray_ / 12.92 : std::pow((gray_ + 0.055) / 1.055, 2.4);
    const char level = char(std::lround(linear * 255));
    QByteArray pixels(side * side * 4, level);
    for (qsizetype alpha = 3; alpha < pixels.size(); alpha += 4)
        pixels[alpha] = char(255);
    setSize(QSize(side, side));
    setFormat(Format::RGBA8);
    setHasTransparency(false);
    setTextureData(pixels);
    update();
}

} // namespace quorvane
