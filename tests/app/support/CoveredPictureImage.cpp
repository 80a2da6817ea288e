// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoveredPictureImage.h"

#include "support/WaitBound.h"

#include <QQuickItemGrabResult>

namespace quorvane::testing {

// Waits until the named picture reports hidesItem, takes a window screenshot, then grabs the
// picture alone; a missing picture or a failed wait gives a null image.
QImage coveredPictureImage(GameWindowRun& game, const QString& pictureName, const QString& screenshot)
{
    QQuickItem* picture = game.window()->findChild<QQuickItem*>(pictureName);
    if (!picture || !waitFor([&] { return picture->property("hidesItem").toBool(); }, "the covered picture"))
        return {};
    // Frames for whatever changed beneath to reach the picture.
    game.screenshot(screenshot);
    const QSharedPointer<QQuickItemGrabResult> grab = picture->grabToImage();
    // The grab completes asynchronously: its image stays null until the scene has rendered it.
    if (!grab || !waitFor([&] { return !grab->image().isNull(); }, "the picture grabbed"))
        return {};
    return grab->image().convertToFormat(QImage::Format_RGB32);
}

} // namespace quorvane::testing
