// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/canvas/CanvasPlacement.h"

#include <algorithm>

namespace quorvane {
namespace {

// The move along one axis that brings [low, high) within [margin, extent - margin];
// the low end wins when the span does not fit.
double shiftAlong(double low, double high, double extent)
{
    const double first = CanvasPlacement::margin;
    const double last = extent - CanvasPlacement::margin;
    if (low < first || high - low > last - first)
        return first - low;
    return std::min(0.0, last - high);
}

} // namespace

Size CanvasPlacement::shiftIntoView(const Rect& frame, Size canvasSize)
{
    const Rect box = frame.standardized();
    return {shiftAlong(box.minX(), box.maxX(), canvasSize.width),
            shiftAlong(box.minY(), box.maxY(), canvasSize.height)};
}

} // namespace quorvane
