// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The glass of a push button: its translucent fill, the sheen from the top
// and the one-pixel rim of light inside its edge, in the weight of the
// button's variant. It is painted while the scene is synchronised, so it is
// drawn in the very frame that first shows the button's caption: a canvas
// only paints once the window's scene graph is up and a queued call later,
// which left a caption standing on nothing for a frame or more.
class GlassButtonSurface : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    // As the button style's variant: 0 standard, 1 secondary, 2 accent.
    Q_PROPERTY(int variant READ variant WRITE setVariant NOTIFY variantChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)

public:
    enum Variant { Standard, Secondary, Accent };
    Q_ENUM(Variant)

    explicit GlassButtonSurface(QQuickItem* parent = nullptr);

    int variant() const { return variant_; }
    void setVariant(int variant);
    qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);

    void paint(QPainter* painter) override;

signals:
    void variantChanged();
    void cornerRadiusChanged();

private:
    int variant_ = Standard;
    qreal cornerRadius_ = 12;
};

} // namespace quorvane
