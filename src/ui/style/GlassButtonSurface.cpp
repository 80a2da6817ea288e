// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlassButtonSurface.h"

#include "ThemeColor.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <initializer_list>

namespace quorvane {

namespace {

// Paints a button's glass in layers: a translucent fill, a sheen fading downwards and a thin
// bright rim, with the accent variant adding a glow before the rim. The setters store a new look
// and ask for a repaint, and paint() picks the colours and strengths from the variant. Opacities
// here multiply the alpha a colour already has, so a theme colour at 0.5 asked for 0.4 ends at
// 0.2.
QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

// Colours spread evenly from start to end; past either end the end colour.
QLinearGradient gradient(QPointF start, QPointF end, std::initializer_list<QColor> colors)
{
    QLinearGradient result(start, end);
    qreal at = 0;
    // Three colours give a step of 0.5 and stops at 0, 0.5 and 1. A single colour gets step 0,
    // which avoids a division by zero.
    const qreal step = colors.size() > 1 ? 1.0 / qreal(colors.size() - 1) : 0;
    for (const QColor& color : colors) {
        result.setColorAt(at, color);
        at += step;
    }
    return result;
}

// From the top-leading corner to the bottom-trailing one.
QLinearGradient diagonal(const QRectF& rect, std::initializer_list<QColor> colors)
{
    return gradient(rect.topLeft(), rect.bottomRight(), colors);
}

// From the top edge down to that fraction of the height.
QLinearGradient fromTop(const QRectF& rect, qreal fraction, std::initializer_list<QColor> colors)
{
    return gradient(rect.topLeft(), QPointF(rect.left(), rect.top() + rect.height() * fraction), colors);
}

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
    // Caps the radius at half the shorter side: a 100 by 20 button with radius 12 gets 10 and
    // becomes a capsule.
    const qreal r = std::min({radius, rect.width() / 2, rect.height() / 2});
    QPainterPath path;
    path.addRoundedRect(rect, r, r);
    return path;
}

// A stroke inside the shape's edge, so the shape keeps its size.
void strokeInnerBorder(QPainter* painter, const QRectF& rect, qreal radius, const QColor& color)
{
    // The one-pixel pen is centred on its path, so moving the path in by half a pixel makes the
    // stroke cover just the outermost pixel inside the edge. The radius shrinks by the same half
    // to keep both curves concentric.
    painter->strokePath(roundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), std::max<qreal>(0, radius - 0.5)),
                        QPen(color, 1));
}

} // namespace

GlassButtonSurface::GlassButtonSurface(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GlassButtonSurface::setVariant(int variant)
{
    // Setting the same value again causes neither a signal nor a repaint. A number outside the
    // enum is stored as it is, and paint() draws it like Standard.
    if (variant_ == variant)
        return;
    variant_ = variant;
    emit variantChanged();
    update();
}

void GlassButtonSurface::setCornerRadius(qreal radius)
{
    if (qFuzzyCompare(cornerRadius_, radius))
        return;
    cornerRadius_ = radius;
    emit cornerRadiusChanged();
    update();
}

void GlassButtonSurface::paint(QPainter* painter)
{
    const QRectF rect(0, 0, width(), height());
    if (rect.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedRect(rect, cornerRadius_);
    const QColor highlight = ThemeColor::highlight();
    const QColor accent = ThemeColor::accent();
    const QColor clear = Qt::transparent;
    // Each layer is painted over the previous one, so the rim has to come last to stay bright on
    // top of the fill and sheen.
    switch (variant_) {
    case Secondary:
        painter->fillPath(shape, diagonal(rect, {withOpacity(ThemeColor::surfaceElevated(), 0.7),
                                                 withOpacity(ThemeColor::backgroundSecondary(), 0.82)}));
        painter->fillPath(shape, fromTop(rect, 1, {withOpacity(highlight, 0.9), withOpacity(highlight, 0.18), clear}));
        strokeInnerBorder(painter, rect, cornerRadius_, withOpacity(highlight, 0.9));
        break;
    case Accent:
        painter->fillPath(shape, diagonal(rect, {withOpacity(accent, 0.92), withOpacity(accent, 0.76)}));
        painter->fillPath(shape, fromTop(rect, 1, {withOpacity(highlight, 0.45), withOpacity(highlight, 0.08), clear}));
        // The glow brightens what lies under it instead of covering it.
        painter->setCompositionMode(QPainter::CompositionMode_Screen);
        painter->fillPath(shape, diagonal(rect, {withOpacity(highlight, 0.28), withOpacity(accent, 0.12), clear}));
        // Back to normal blending before the rim, which would otherwise be screened onto the glow
        // as well.
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        strokeInnerBorder(painter, rect, cornerRadius_, withOpacity(highlight, 0.8));
        break;
    default:
        painter->fillPath(shape, withOpacity(ThemeColor::surfaceElevated(), 0.4));
        // The sheen is gone halfway down: on a button 40 high it reaches clear at 20, and the
        // lower half shows the plain fill.
        painter->fillPath(shape, fromTop(rect, 0.5, {highlight, clear}));
        strokeInnerBorder(painter, rect, cornerRadius_, highlight);
    }
}

} // namespace quorvane
