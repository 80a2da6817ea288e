// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The soft shadow a rounded rectangle of the item's size casts, reaching out
// of the item by the blur's width. It is drawn as a nine-patch of one small
// shadow picture per look (corner radius, shadow radius, colour) that is
// worked out once and shared: the middle stretches to any size, so a resize
// or a slide moves a few vertices and paints nothing. An item narrower or
// shorter than the picture gets a picture of its own size instead. With a
// fill colour the picture also holds the shape itself, filled and
// antialiased over its shadow, so a translucent surface and its shadow cost
// one pass over the surface instead of two.
class GlassShadow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY lookChanged)
    // The shadow's radius, as a canvas's shadowBlur.
    Q_PROPERTY(qreal shadowRadius READ shadowRadius WRITE setShadowRadius NOTIFY lookChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)
    // The shape's own fill, drawn over the shadow; transparent for none.
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY lookChanged)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY lookChanged)

public:
    explicit GlassShadow(QQuickItem* parent = nullptr);

    qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);
    qreal shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(qreal radius);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QColor fillColor() const { return fillColor_; }
    void setFillColor(const QColor& color);
    qreal offsetY() const { return offsetY_; }
    void setOffsetY(qreal offset);

    // The shadow picture of a shape that size in pixels, premultiplied, with
    // the blur's room around it and the shape filled with fillColor over it;
    // shared between equal requests.
    static QImage picture(QSize shapePixels, qreal cornerRadiusPixels, qreal shadowRadiusPixels, const QColor& color,
                          const QColor& fillColor = Qt::transparent);

signals:
    void lookChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    void changeLook();

    qreal cornerRadius_ = 0;
    qreal shadowRadius_ = 0;
    QColor color_ = Qt::black;
    QColor fillColor_ = Qt::transparent;
    qreal offsetY_ = 0;
    bool lookDirty_ = true;
};

} // namespace quorvane
