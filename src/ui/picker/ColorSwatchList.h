// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The swatches of the value picker's colour grid: every BasicColor in
// declaration order, red first and white last, each as { name, color } with
// the colour's raw value and its display colour.
class ColorSwatchList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList swatches READ swatches CONSTANT)

public:
    using QObject::QObject;

    static QVariantList swatches();
};

} // namespace quorvane
