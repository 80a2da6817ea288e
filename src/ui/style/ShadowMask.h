// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace quorvane {

// The coverage of the soft shadow a rounded rectangle casts, as the glass
// surfaces draw it: the shape's antialiased coverage blurred by three box
// blurs of half the shadow radius, across and down, which is close to a
// Gaussian and ends sharply three box radii out.
//
// The mask holds the shape with `margin()` pixels of room on every side, so
// it is (width + 2 margin) by (height + 2 margin); values run from 0 to 1.
class ShadowMask {
public:
    // A shape of width by height pixels (at least 1 each), corner radius and
    // shadow radius in pixels (negative values count as 0).
    ShadowMask(int width, int height, double cornerRadius, double shadowRadius);

    int width() const { return width_; }
    int height() const { return height_; }
    int margin() const { return margin_; }
    double at(int x, int y) const { return values_[static_cast<std::size_t>(y) * width_ + x]; }

    // The box radius the blur uses for a shadow radius, and the shape size
    // beyond which every further pixel of a straight edge gives the same
    // shadow: a shape that size stretches to any larger one.
    static int boxRadius(double shadowRadius);
    static int stretchableSize(double cornerRadius, double shadowRadius);

private:
    int width_;
    int height_;
    int margin_;
    std::vector<double> values_;
};

} // namespace quorvane
