// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQuick3DGeometry>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The wireframe of an empty cell: the twelve edges of a 0.8 cube as lines.
class EmptyCellGeometry : public QQuick3DGeometry {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit EmptyCellGeometry(QQuick3DObject* parent = nullptr);
};

} // namespace quorvane
