// SPDX-License-Identifier: GPL-3.0-or-later
#include "BackdropPicture.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {

// The node keeps the size and look its texture was made for.
class BackdropNode : public QSGNode {
public:
    // A child of this node, so the scene graph deletes it along with its parent.
    QSGImageNode* image = nullptr;
    // The texture's size in device pixels. It starts as an invalid QSize, which matches no real
    // size, so a new node gets its texture on the first pass.
    QSize pixels;
};

// Turns qrc:/a/b.png into :/a/b.png, the form QImage opens. Any URL that is neither qrc: nor a
// local file gives an empty path, and with it no picture.
QString localPath(const QUrl& url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

BackdropPicture::BackdropPicture(QQuickItem* parent) : QQuickItem(parent)
{
    // Without this flag the scene graph would not call updatePaintNode.
    setFlag(ItemHasContents);
}

void BackdropPicture::setTopColor(const QColor& color)
{
    if (topColor_ != color) {
        topColor_ = color;
        changeLook();
    }
}

void BackdropPicture::setBottomColor(const QColor& color)
{
    if (bottomColor_ != color) {
        bottomColor_ = color;
        changeLook();
    }
}

void BackdropPicture::setSource(const QUrl& source)
{
    if (source_ != source) {
        source_ = source;
        changeLook();
    }
}

void BackdropPicture::setPictureOpacity(qreal opacity)
{
    if (pictureOpacity_ != opacity) {
        pictureOpacity_ = opacity;
        changeLook();
    }
}

void BackdropPicture::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    // Another screen's pixel density wants a picture of another size.
    if (change == ItemDevicePixelRatioHasChanged)
        update();
}

void BackdropPicture::changeLook()
{
    // update() only schedules a pass; the flag tells that pass to compose again although the size
    // is the same. A plain bool is enough because the interface thread is blocked while
    // updatePaintNode runs.
    lookDirty_ = true;
    update();
    emit lookChanged();
}

QImage BackdropPicture::compose(QSize pixels, const QColor& top, const QColor& bottom, const QImage& picture,
                                qreal pictureOpacity)
{
    const bool opaque = top.alpha() == 255 && bottom.alpha() == 255;
    QImage result(pixels, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and a translucent gradient would blend with them.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    QLinearGradient gradient(0, 0, 0, pixels.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(result.rect(), gradient);
    if (!picture.isNull() && pictureOpacity > 0) {
        // Scaled to cover, centred, as PreserveAspectCrop lays it.
        const qreal scale = std::max(qreal(pixels.width()) / picture.width(), qreal(pixels.height()) / picture.height());
        // A 100x100 picture on 400x200 pixels takes the larger scale, 4, and becomes 400x400. Its
        // top then lies at (200 - 400) / 2 = -100, so 100 rows are cut off above and below.
        const QSizeF size(picture.width() * scale, picture.height() * scale);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(pictureOpacity);
        painter.drawImage(QRectF(QPointF((pixels.width() - size.width()) / 2, (pixels.height() - size.height()) / 2), size),
                          picture);
    }
    return result;
}

QSGNode* BackdropPicture::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<BackdropNode*>(old);
    // Deleting the node and returning null takes the picture off the scene; the next pass with a
    // real size builds both again.
    if (width() <= 0 || height() <= 0 || !window()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = new BackdropNode;
        node->image = window()->createImageNode();
        // The node deletes its texture when another replaces it or when it goes itself.
        node->image->setOwnsTexture(true);
        // Made at the item's size in pixels, one texel a pixel: the software
        // renderer copies nearest texels far faster than it blends four.
        node->image->setFiltering(QSGTexture::Nearest);
        node->appendChildNode(node->image);
    }
    const qreal ratio = window()->effectiveDevicePixelRatio();
    // A width of 100.4 at ratio 1.5 is 150.6 and rounds to 151 pixels. The minimum of 1 keeps a
    // sliver of an item from asking for an empty image.
    const QSize pixels(std::max(1, int(std::lround(width() * ratio))), std::max(1, int(std::lround(height() * ratio))));
    if (lookDirty_ || node->pixels != pixels || !node->image->texture()) {
        // The source is read afresh each time and let go with this scope.
        const QString path = localPath(source_);
        const QImage picture = path.isEmpty() ? QImage() : QImage(path);
        const QImage backdrop = compose(pixels, topColor_, bottomColor_, picture, pictureOpacity_);
        node->image->setTexture(window()->createTextureFromImage(
            backdrop, backdrop.hasAlphaChannel() ? QQuickWindow::TextureHasAlphaChannel : QQuickWindow::CreateTextureOptions()));
        node->pixels = pixels;
        lookDirty_ = false;
    }
    // Set on each pass, since the item's size can change by a fraction that rounds to the same
    // pixel count and so keeps the texture.
    node->image->setRect(QRectF(0, 0, width(), height()));
    return node;
}

} // namespace quorvane
