// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownItems.h"

namespace quorvane::testing {

bool isShown(const QQuickItem* item)
{
    for (; item; item = item->parentItem())
        if (!item->isVisible() || item->opacity() <= 0.01)
            return false;
    return true;
}

void collectShown(QQuickItem* root, const QString& name, QList<QQuickItem*>& found)
{
    collectShown(root, [&](const QQuickItem* item) { return item->objectName() == name; }, found);
}

QQuickItem* findShown(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    collectShown(root, name, found);
    return found.isEmpty() ? nullptr : found.first();
}

double effectiveOpacity(const QQuickItem* item)
{
    double opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->isVisible() ? item->opacity() : 0;
    return opacity;
}

QRectF sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QPoint centreOf(const QQuickItem* item)
{
    return sceneRect(item).center().toPoint();
}

} // namespace quorvane::testing
