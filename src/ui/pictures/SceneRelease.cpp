// SPDX-License-Identifier: GPL-3.0-or-later
#include "SceneRelease.h"

#include <QQuick3DObject>
#include <QQuickItem>
#include <QSet>

namespace quorvane {

namespace {

// The root of a scene a view draws: its own or one it imports.
QQuick3DObject* sceneRoot(const QQuickItem* view, const char* property)
{
    return qobject_cast<QQuick3DObject*>(view->property(property).value<QObject*>());
}

// Every item drawn within `item`, itself included: those a repeater or a
// loader made are children in the drawing, not always among its objects.
void collectItems(QQuickItem* item, QSet<QQuickItem*>& items)
{
    if (!item || items.contains(item))
        return;
    items.insert(item);
    for (QQuickItem* child : item->childItems())
        collectItems(child, items);
    for (QQuickItem* child : item->findChildren<QQuickItem*>(Qt::FindDirectChildrenOnly))
        collectItems(child, items);
}

} // namespace

bool SceneRelease::takeOutNodesUnder(QQuickItem* item)
{
    QSet<QQuickItem*> items;
    collectItems(item, items);
    bool tookOut = false;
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
