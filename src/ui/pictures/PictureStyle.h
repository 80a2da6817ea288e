// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/style/Spring.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The look of the picture views as QML reads it: the cubes' surface (each
// cube's colour comes with its instance), the empty cells' wireframe, the
// gizmo's axis colours and the flat view's pop-in spring.
class PictureStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double cubeOpacity READ cubeOpacity CONSTANT)
    Q_PROPERTY(double cubeMetalness READ cubeMetalness CONSTANT)
    Q_PROPERTY(double cubeRoughness READ cubeRoughness CONSTANT)
    Q_PROPERTY(double cubeSpecularAmount READ cubeSpecularAmount CONSTANT)
    Q_PROPERTY(QColor wireframeColor READ wireframeColor CONSTANT)
    Q_PROPERTY(double wireframeOpacity READ wireframeOpacity CONSTANT)
    Q_PROPERTY(QColor xAxisColor READ xAxisColor CONSTANT)
    Q_PROPERTY(QColor yAxisColor READ yAxisColor CONSTANT)
    Q_PROPERTY(QColor zAxisColor READ zAxisColor CONSTANT)
    Q_PROPERTY(quorvane::Spring popInSpring READ popInSpring CONSTANT)

public:
    using QObject::QObject;

    double cubeOpacity() const;
    double cubeMetalness() const;
    double cubeRoughness() const;
    double cubeSpecularAmount() const;
    // The gray of the lines, with their own alpha.
    QColor wireframeColor() const;
    double wireframeOpacity() const;
    QColor xAxisColor() const;
    QColor yAxisColor() const;
    QColor zAxisColor() const;
    Spring popInSpring() const;
};

} // namespace quorvane
