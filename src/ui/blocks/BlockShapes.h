// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// Outlines the block views draw that QML has no shape for.
class BlockShapes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // SVG path data of the notched outline of boolean slots and puzzle-left
    // blocks over (0, 0, width, height); see BooleanSlotPath.
    Q_INVOKABLE static QString booleanSlotPath(double width, double height, double cornerRadius,
                                               double notchRadius);
};

} // namespace quorvane
