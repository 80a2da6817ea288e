// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// Default measures of a block face, in points (device-independent pixels).
class BlockDimensions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double socketWidth READ socketWidth CONSTANT)
    Q_PROPERTY(double socketHeight READ socketHeight CONSTANT)
    Q_PROPERTY(double padding READ padding CONSTANT)
    Q_PROPERTY(double cornerRadius READ cornerRadius CONSTANT)

public:
    using QObject::QObject;

    // These measures are compile-time constants, so C++ can use them in constant expressions while
    // QML reads the same values through CONSTANT properties. Those have no change signal, so a
    // measure that varied at run time would leave bindings stale.
    static constexpr double socketWidth() { return 50.0; }
    static constexpr double socketHeight() { return 50.0; }
    static constexpr double padding() { return 8.0; }
    static constexpr double cornerRadius() { return 12.0; }
};

} // namespace quorvane
