// SPDX-License-Identifier: GPL-3.0-or-later
#include "FillUnevenness.h"

#include <algorithm>
#include <vector>

namespace quorvane::testing {

// Sorts the grey levels of the pixels inside the area and outside the left-out rectangles, then
// subtracts the middle one from the one at the percentile.
double fillUnevenness(const QImage& picture, const QRect& area, const QList<QRect>& leftOut, double percentile)
{
    // Clipping to the picture keeps the pixel reads below in range.
    const QRect within = area.intersected(picture.rect());
    std::vector<int> lightness;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (std::none_of(leftOut.begin(), leftOut.end(), [&](const QRect& rect) { return rect.contains(x, y); }))
                lightness.push_back(qGray(picture.pixel(x, y)));
    if (lightness.empty())
        return 0;
    std::sort(lightness.begin(), lightness.end());
    // For 200 pixels, percentile 99 picks index 198; percentile 100 would give 200 and is held at
    // 199.
    const auto at = std::min(lightness.size() - 1, std::size_t(double(lightness.size()) * percentile / 100));
    return lightness[at] - lightness[lightness.size() / 2];
}

} // namespace quorvane::testing
