// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleTree.h"

#include <QAccessible>
#include <QWindow>

#include <algorithm>

namespace quorvane::testing {

void collectAccessible(QAccessibleInterface* face, QList<QAccessibleInterface*>& found)
{
    if (!face)
        return;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        if (!child)
            continue;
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

} // namespace quorvane::testing
