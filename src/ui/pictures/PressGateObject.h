// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// WindowPressGate for QML: a view that changes what the window shows asks
// that presses wait until the player has seen the change.
class PressGateObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PressGate)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE void awaitPresentation(QQuickWindow* window);
};

} // namespace quorvane
