// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeldScreenPicture.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

namespace quorvane {

// Keeps a grabbed image of the window and shows it through one scene graph node. take() and drop()
// change the image and ask for an update, at which updatePaintNode() makes, refills or deletes the
// node. pictureIsNew_ carries the change across, so repaints for other reasons reuse the texture.
HeldScreenPicture::HeldScreenPicture(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void HeldScreenPicture::take()
{
    if (!window())
        return;
    // Rendered from the items' state of this moment, before the changes the
    // caller is about to make reach a frame.
    picture_ = window()->grabWindow();
    pictureIsNew_ = true;
    update();
    emit pictureChanged();
}

void HeldScreenPicture::drop()
{
    if (picture_.isNull())
        return;
    picture_ = QImage();
    pictureIsNew_ = true;
    update();
    emit pictureChanged();
}

QSGNode* HeldScreenPicture::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    auto* image = static_cast<QSGImageNode*>(node);
    if (picture_.isNull()) {
        delete image;
        return nullptr;
    }
    if (!image) {
        image = window()->createImageNode();
        // The node then frees its texture when another replaces it or the node is deleted.
        image->setOwnsTexture(true);
        // A new node has no texture, even if this picture was already given to an earlier node.
        pictureIsNew_ = true;
    }
    if (pictureIsNew_) {
        image->setTexture(window()->createTextureFromImage(picture_));
        pictureIsNew_ = false;
    }
    image->setRect(boundingRect());
    image->setFiltering(QSGTexture::Linear);
    return image;
}

} // namespace quorvane
