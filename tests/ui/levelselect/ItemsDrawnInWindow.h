// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What of a look drawn out of sight (a warm-up) still reaches into the
// window: every shown item under it whose drawn rectangle meets the window.

#include <QQuickItem>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

namespace quorvane::testing {

// The class names of the shown items under `look` (not itself) that meet a
// window of `size`, one for each such item.
inline QStringList itemsDrawnInWindow(const QQuickItem& look, QSizeF size)
{
    const QRectF window(QPointF(0, 0), size);
    QStringList found;
    QList<QQuickItem*> pending = look.childItems();
    while (!pending.isEmpty()) {
        QQuickItem* each = pending.takeLast();
        pending << each->childItems();
        const QRectF onScreen = each->mapRectToScene(each->boundingRect());
        if (each->isVisible() && onScreen.isValid() && onScreen.intersects(window))
            found << QString::fromLatin1(each->metaObject()->className());
    }
    return found;
}

} // namespace quorvane::testing
