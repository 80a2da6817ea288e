// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/ColorGridComparison.h"

namespace quorvane {

bool colorGridsEqual(const ColorGrid& a, const ColorGrid& b)
{
    // Nested vectors compare their sizes before their elements, level by
    // level, and an optional colour equals only the same colour or emptiness.
    return a == b;
}

bool pictureMatchesTarget(const ColorGrid& picture, const ColorGrid& target, bool is3D)
{
    if (is3D)
        return colorGridsEqual(picture, target);
    if (picture.empty() || target.empty())
        return picture.empty() && target.empty();
    return picture.front() == target.front();
}

} // namespace quorvane
