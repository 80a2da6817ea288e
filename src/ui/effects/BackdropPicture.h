// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// A chapter's backdrop as one still picture: the vertical gradient from
// topColor to bottomColor under `source`, scaled to cover the item as a
// cropped image would and faded to pictureOpacity; what ChapterBackdrop's
// shader draws, pixel for pixel within rounding. It is worked out on the
// CPU whenever the item's size or look changes, and only its texture is
// kept: no copy of the source picture, no layer with a depth buffer. For a
// screen that keeps still behind its content, such as the level screen.
//
// It is worked out while the frame synchronises, the interface thread
// waiting (tens of milliseconds at a window's size): in the thread pool,
// each worker's malloc arena kept the picture's buffers resident once freed.
class BackdropPicture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor topColor READ topColor WRITE setTopColor NOTIFY lookChanged)
    Q_PROPERTY(QColor bottomColor READ bottomColor WRITE setBottomColor NOTIFY lookChanged)
    // A qrc: or file: URL; a picture that cannot be read leaves the gradient alone.
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY lookChanged)
    Q_PROPERTY(qreal pictureOpacity READ pictureOpacity WRITE setPictureOpacity NOTIFY lookChanged)

public:
    explicit BackdropPicture(QQuickItem* parent = nullptr);

    QColor topColor() const { return topColor_; }
    void setTopColor(const QColor& color);
    QColor bottomColor() const { return bottomColor_; }
    void setBottomColor(const QColor& color);
    QUrl source() const { return source_; }
    void setSource(const QUrl& source);
    qreal pictureOpacity() const { return pictureOpacity_; }
    void setPictureOpacity(qreal opacity);

    // The backdrop `pixels` in size, premultiplied: opaque (RGB32) when both
    // colours are. An empty picture leaves the gradient alone.
    static QImage compose(QSize pixels, const QColor& top, const QColor& bottom, const QImage& picture,
                          qreal pictureOpacity);

signals:
    void lookChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void changeLook();

    QColor topColor_ = Qt::black;
    QColor bottomColor_ = Qt::black;
    QUrl source_;
    qreal pictureOpacity_ = 0.3;
    bool lookDirty_ = true;
};

} // namespace quorvane
