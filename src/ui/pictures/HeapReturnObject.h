// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// HeapReturn for QML: content hidden and kept, rather than retired, asks
// for the trim itself once what drew it has let go of its frames' memory.
class HeapReturnObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(HeapReturn)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE void afterFrames(QQuickWindow* window);
};

} // namespace quorvane
