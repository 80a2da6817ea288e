// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleAlert.h"

#include <QAccessible>
#include <QQuickItem>

namespace quorvane {

// Builds the alert event on the stack and hands it to Qt at once, without queuing it.
void AccessibleAlert::raise(QQuickItem* source)
{
    if (!source)
        return;
    QAccessibleEvent event(source, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace quorvane
