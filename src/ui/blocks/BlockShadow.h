// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QSizeF>

namespace quorvane {

// The soft shadow a placed block casts around its rounded body, drawn the
// way a canvas draws a shape's blurred shadow (the shape blurred three times
// with a box of 2k + 1 pixels, k half the blur, tinted) and with the body
// itself cut away, so that a notched outline shows through.
//
// Along a straight edge the shadow does not change, so one small picture
// stretched as a nine-patch serves a body of any size from
// minimumBodySize() up; smaller bodies get a picture of their own size.
class BlockShadow {
public:
    static constexpr double cornerRadius = 12.0;
    static inline const QColor color = QColor::fromRgbF(0, 0, 0, 0.33f);

    // How far the shadow reaches past the body on every side, in pixels.
    static int spread(double blur);
    // The nine-patch border: the shadow's reach plus a corner and the
    // corner's own blur, measured from the picture's edge.
    static int border(double blur);
    // The smallest body the nine-patch picture stretches to.
    static int minimumBodySide(double blur);

    // The shadow of a body of that size, the body at spread() from every
    // edge of the picture.
    static QImage paint(QSize bodySize, double blur);
    // The nine-patch picture: the shadow of a minimumBodySide() square.
    static QImage ninePatch(double blur) { return paint(QSize(minimumBodySide(blur), minimumBodySide(blur)), blur); }
};

} // namespace quorvane
