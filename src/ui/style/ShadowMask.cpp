// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShadowMask.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {

constexpr int blurPasses = 3;

// One box blur of radius r along rows (step 1) or columns (step = row length)
// of `count` lines of `length` values each; values outside count as 0.
void boxBlur(std::vector<double>& values, int length, int count, int stride, int step, int r)
{
    std::vector<double> line(static_cast<std::size_t>(length));
    const double scale = 1.0 / (2 * r + 1);
    for (int l = 0; l < count; ++l) {
        const std::size_t start = static_cast<std::size_t>(l) * stride;
        for (int i = 0; i < length; ++i)
            line[i] = values[start + static_cast<std::size_t>(i) * step];
        double sum = 0;
        for (int i = 0; i <= std::min(r, length - 1); ++i)
            sum += line[i];
        for (int i = 0; i < length; ++i) {
            values[start + static_cast<std::size_t>(i) * step] = sum * scale;
            if (i + r + 1 < length)
                sum += line[i + r + 1];
            if (i - r >= 0)
                sum -= line[i - r];
        }
    }
}

} // namespace

int ShadowMask::boxRadius(double shadowRadius)
{
    return std::max(0, static_cast<int>(std::lround(shadowRadius / 2)));
}

int ShadowMask::stretchableSize(double cornerRadius, double shadowRadius)
{
    // The corners' arcs and the blur's reach on both ends, plus a straight
    // stretch of a few pixels whose shadow is the same all along.
    const int reach = static_cast<int>(std::ceil(std::max(0.0, cornerRadius))) + blurPasses * boxRadius(shadowRadius);
    return 2 * (reach + 2) + 1;
}

ShadowMask::ShadowMask(int width, int height, double cornerRadius, double shadowRadius)
{
    const int r = boxRadius(shadowRadius);
    margin_ = blurPasses * r + 1;
    const int shapeWidth = std::max(1, width);
    const int shapeHeight = std::max(1, height);
    width_ = shapeWidth + 2 * margin_;
    height_ = shapeHeight + 2 * margin_;
    values_.assign(static_cast<std::size_t>(width_) * height_, 0.0);

    // Coverage from the signed distance to the rounded rectangle's edge,
    // one pixel of antialiasing wide.
    const double halfWidth = shapeWidth / 2.0;
    const double halfHeight = shapeHeight / 2.0;
    const double radius = std::clamp(cornerRadius, 0.0, std::min(halfWidth, halfHeight));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const double px = std::abs(x + 0.5 - margin_ - halfWidth) - (halfWidth - radius);
            const double py = std::abs(y + 0.5 - margin_ - halfHeight) - (halfHeight - radius);
            const double outside = std::hypot(std::max(px, 0.0), std::max(py, 0.0));
            const double distance = outside + std::min(std::max(px, py), 0.0) - radius;
            values_[static_cast<std::size_t>(y) * width_ + x] = std::clamp(0.5 - distance, 0.0, 1.0);
        }

    if (r == 0)
        return;
    for (int pass = 0; pass < blurPasses; ++pass) {
        boxBlur(values_, width_, height_, width_, 1, r);
        boxBlur(values_, height_, width_, 1, width_, r);
    }
}

} // namespace quorvane
