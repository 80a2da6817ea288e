// SPDX-License-Identifier: GPL-3.0-or-later
#include "SceneRelease.h"

#include <QQuick3DObject>
#include <QQuickItem>

namespace quorvane {

namespace {

// The root of a scene a view draws: its own or one it imports.
QQuick3DObject* sceneRoot(const QQuickItem* view, const char* property)
{
    return qobject_cast<QQuick3DObject*>(view->property(property).value<QObject*>());
}

} // namespace

bool SceneRelease::takeOutNodesUnder(QQuickItem* item)
{
    if (!item)
        return false;
    bool tookOut = false;
    QList<QQuickItem*> items = item->findChildren<QQuickItem*>();
    items.prepend(item);
    for (QQuickItem* view : std::as_const(items)) {
        if (!view->inherits("QQuick3DViewport"))
            continue;
        for (const char* property : {"scene", "importScene"}) {
            QQuick3DObject* root = sceneRoot(view, property);
            if (!root)
                continue;
            // Out of the scene its manager forgets the node and hands its
            // renderer's part to the next synchronisation to clean up.
            for (QQuick3DObject* node : root->childItems()) {
                node->setParentItem(nullptr);
                tookOut = true;
            }
        }
    }
    return tookOut;
}

} // namespace quorvane
