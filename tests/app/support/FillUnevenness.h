// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QRect>

namespace quorvane::testing {

// How unevenly a surface is filled within the area, the rectangles left out
// (in image pixels): the given percentile of the pixels' lightness less their
// median. Whatever lies beneath a see-through panel stands out by tens of
// levels; a panel that hides it stays within a few. A higher percentile
// catches thin marks beneath (icons), a lower one ignores them.
double fillUnevenness(const QImage& picture, const QRect& area, const QList<QRect>& leftOut = {},
                      double percentile = 99);

} // namespace quorvane::testing
