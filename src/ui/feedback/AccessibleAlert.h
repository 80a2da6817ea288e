// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// Tells assistive technology that an item has something to say now: an
// alert event on the item, which screen readers answer by reading the item's
// accessible name. The nearest Qt 6.4 has to a spoken announcement; without
// an active assistive technology it does nothing.
class AccessibleAlert : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A null item is ignored.
    Q_INVOKABLE static void raise(QQuickItem* source);
};

} // namespace quorvane
