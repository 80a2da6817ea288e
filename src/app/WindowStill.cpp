// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowStill.h"

#include <QQuickWindow>
#include <QSGImageNode>

namespace quorvane {

WindowStill::WindowStill(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

bool WindowStill::take()
{
    QQuickWindow* shownIn = window();
    if (!shownIn || !shownIn->isExposed())
        return false;
    // Drawn into the window's own buffer and read back: a layer of its own
    // would have the software renderer compile every shader again for it.
    QImage image = shownIn->grabWindow();
    if (image.isNull())
        return false;
    pending_ = std::move(image);
    update();
    if (!taken_) {
        taken_ = true;
        emit takenChanged();
    }
    return true;
}

void WindowStill::clear()
{
    pending_ = QImage();
    update();
    if (taken_) {
        taken_ = false;
        emit takenChanged();
    }
}

QSGNode* WindowStill::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(old);
    if (!taken_ || !window()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        // One texel a pixel: copied, not blended.
        node->setFiltering(QSGTexture::Nearest);
    }
    if (!pending_.isNull()) {
        node->setTexture(window()->createTextureFromImage(pending_));
        pending_ = QImage();
    }
    node->setRect(QRectF(0, 0, width(), height()));
    return node;
}

} // namespace quorvane
