// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleTree.h"

#include <QAccessible>
#include <QDebug>
#include <QQuickItem>
#include <QWindow>

#include <algorithm>

namespace quorvane::testing {

// Flattens a window's accessibility tree into a list and answers questions about it. Each query
// starts collectAccessible at the window's own interface, then filters the list by text, by object
// name or by place in the item tree. The walk keeps invisible elements, so the queries have to
// drop them. A window without an interface yields an empty list, hence false or no names.
void collectAccessible(QAccessibleInterface* face, QList<QAccessibleInterface*>& found)
{
    if (!face)
        return;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        if (!child)
            continue;
        // Added before descending, so a parent precedes its children; the face the walk starts
        // from is not added.
        found.append(child);
        collectAccessible(child, found);
    }
}

bool readsOutShown(QWindow* window, const QString& text)
{
    QList<QAccessibleInterface*> all;
    collectAccessible(QAccessible::queryAccessibleInterface(window), all);
    return std::any_of(all.begin(), all.end(), [&](QAccessibleInterface* face) {
        return !face->state().invisible
            && (face->text(QAccessible::Name).contains(text) || face->text(QAccessible::Description).contains(text));
    });
}

QStringList readOutNames(QWindow* window, const QString& objectName)
{
    QList<QAccessibleInterface*> all;
    collectAccessible(QAccessible::queryAccessibleInterface(window), all);
    QStringList names;
    for (QAccessibleInterface* face : all)
        if (face->object() && face->object()->objectName() == objectName && !face->state().invisible)
            names.append(face->text(QAccessible::Name));
    return names;
}

QStringList offeredUnder(QWindow* window, const QList<const QQuickItem*>& onTop)
{
    QList<QAccessibleInterface*> all;
    collectAccessible(QAccessible::queryAccessibleInterface(window), all);
    QStringList covered;
    for (QAccessibleInterface* face : all) {
        const auto* item = qobject_cast<const QQuickItem*>(face->object());
        if (!item || face->state().invisible)
            continue;
        // Items holding a layer count as free too: if a root holds a page and a dialog, and the
        // dialog is on top, root and dialog pass and the page is reported. Null layers match
        // nothing.
        const bool free = std::any_of(onTop.begin(), onTop.end(), [&](const QQuickItem* layer) {
            return layer && (layer == item || layer->isAncestorOf(item) || item->isAncestorOf(layer));
        });
        if (!free)
            covered << QStringLiteral("%1 \"%2\"").arg(QDebug::toString(item), face->text(QAccessible::Name));
    }
    return covered;
}

} // namespace quorvane::testing
