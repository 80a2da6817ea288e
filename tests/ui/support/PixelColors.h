// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Colour arithmetic for the screenshot checks: what the renderer should have
// blended at a point, and whether a pixel is close enough to it.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace quorvane::testing {

inline QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// `top` laid over the opaque `base`, as the renderer blends.
inline QColor over(const QColor& base, const QColor& top)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + base.redF() * (1 - a)),
                            float(top.greenF() * a + base.greenF() * (1 - a)),
                            float(top.blueF() * a + base.blueF() * (1 - a)));
}

inline bool near(const QColor& actual, const QColor& expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

inline QString describe(const QColor& actual, const QColor& expected)
{
    return QStringLiteral("found %1, expected %2").arg(actual.name(), expected.name());
}

// A point at the given fractions of a rectangle's width and height.
inline QPoint at(const QRect& rect, double across, double down)
{
    return QPoint(rect.left() + int(rect.width() * across), rect.top() + int(rect.height() * down));
}

// The largest step in any channel between neighbouring pixels of the
// rectangle, across and down: a sharp edge makes a big step, a blur leaves
// only small ones.
inline int sharpestStep(const QImage& image, const QRect& rect)
{
    const auto step = [](const QColor& a, const QColor& b) {
        return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
    };
    int sharpest = 0;
    const QRect within = rect.intersected(image.rect().adjusted(0, 0, -1, -1));
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QColor here = image.pixelColor(x, y);
            sharpest = std::max({sharpest, step(here, image.pixelColor(x + 1, y)), step(here, image.pixelColor(x, y + 1))});
        }
    return sharpest;
}

// The smallest rectangle that holds every pixel of `rect` that passes
// isInk, empty when none does: where a text's glyphs are drawn. Their place
// inside the text item's box depends on the font.
template <class IsInk>
QRect inkBox(const QImage& image, const QRect& rect, IsInk isInk)
{
    QRect box;
    const QRect within = rect.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (isInk(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace quorvane::testing
