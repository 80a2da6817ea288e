// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleInterface>
#include <QList>
#include <QString>
#include <QStringList>

class QQuickItem;
class QWindow;

namespace quorvane::testing {

// Every interface under face's, depth first, as a screen reader walks them.
void collectAccessible(QAccessibleInterface* face, QList<QAccessibleInterface*>& found);

// Whether a screen reader walking the window meets a shown element whose
// name or description holds the text.
bool readsOutShown(QWindow* window, const QString& text);

// The names a screen reader reads of the window's shown elements of that
// object name, in its walking order: each text whole, however it is drawn.
QStringList readOutNames(QWindow* window, const QString& objectName);

// The elements a screen reader is told are showing that lie under the
// layers on top: neither inside one nor holding one, each described with its
// name. Empty when only the layers are offered.
QStringList offeredUnder(QWindow* window, const QList<const QQuickItem*>& onTop);

} // namespace quorvane::testing
