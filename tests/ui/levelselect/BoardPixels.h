// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a level board's slots fall in a window picture, and what their
// pixels show: a thumbnail's colours, a lock's or a badge's gold.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>

namespace quorvane::testing {

// The board view frames 2 x 3.8125 board units of its height; slots are
// 1.7 units apart, slot 0 at the top left.
inline QPoint slotCentre(const QRectF& board, int index)
{
    const double unit = board.height() / (2 * 3.8125);
    return QPointF(board.center().x() + (index % 4 - 1.5) * 1.7 * unit,
                   board.center().y() - (1.5 - index / 4) * 1.7 * unit).toPoint();
}

// The square around a slot's centre, `fraction` of a slot cube on a side.
inline QRect slotSquare(const QRectF& board, int index, double fraction)
{
    const int side = int(board.height() / (2 * 3.8125) * fraction);
    const QPoint centre = slotCentre(board, index);
    return QRect(centre.x() - side / 2, centre.y() - side / 2, side, side);
}

// The square a slot's star badge covers: up and to the right of the slot's
// centre, clear of the lock in the middle.
inline QRect badgeSquare(const QRectF& board, int index)
{
    const double unit = board.height() / (2 * 3.8125);
    const int side = int(0.26 * unit);
    const QPoint centre = slotCentre(board, index) + QPointF(0.329 * unit, -0.329 * unit).toPoint();
    return QRect(centre.x() - side / 2, centre.y() - side / 2, side, side);
}

// A rectangle given in slot units about a slot's centre (x to the right,
// y down; the tilted cube's front face spans about -0.41 ... 0.57 across and
// -0.56 ... 0.42 down, its left side and its bottom show beside it).
inline QRect slotRegion(const QRectF& board, int index, const QRectF& units)
{
    const double unit = board.height() / (2 * 3.8125);
    const QPointF centre = slotCentre(board, index);
    return QRectF(centre + units.topLeft() * unit, units.size() * unit).toRect();
}

// A lock's gold, or a star badge's paler, brighter gold.
inline bool isGold(const QColor& c)
{
    return c.hsvHue() >= 30 && c.hsvHue() <= 62 && c.hsvSaturationF() > 0.55 && c.valueF() > 0.45;
}

inline bool isColoured(const QColor& c)
{
    return c.hsvSaturationF() > 0.35 && c.valueF() > 0.2;
}

inline int countPixels(const QImage& image, const QRect& rect, bool (*test)(const QColor&))
{
    int count = 0;
    const QRect within = rect.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

} // namespace quorvane::testing
