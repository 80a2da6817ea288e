// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMatrix4x4>
#include <QObject>
#include <QQuaternion>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The small scene of red X, green Y and blue Z arrows in a picture's corner.
// Its orthographic camera turns with the picture's camera: it looks at the
// arrows from the direction the picture's camera looks at the picture,
// always from cameraOffset in its own frame, so the arrows turn in place.
// AxisGizmoNodes draws it.
class AxisGizmoScene : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showLabels READ showLabels WRITE setShowLabels NOTIFY showLabelsChanged)
    Q_PROPERTY(QVector3D cameraPosition READ cameraPosition NOTIFY cameraChanged)
    Q_PROPERTY(QQuaternion cameraRotation READ cameraRotation NOTIFY cameraChanged)
    // Half the height of the view, in scene units.
    Q_PROPERTY(double orthographicScale READ orthographicScale CONSTANT)

public:
    static const QVector3D cameraOffset;

    explicit AxisGizmoScene(QObject* parent = nullptr);

    bool showLabels() const noexcept { return showLabels_; }
    void setShowLabels(bool show);
    QVector3D cameraPosition() const noexcept { return cameraPosition_; }
    QQuaternion cameraRotation() const noexcept { return cameraRotation_; }
    double orthographicScale() const { return 2.0; }

    // cameraTransform: the picture camera's world transform; only its
    // rotation (the upper-left 3 x 3) is used.
    Q_INVOKABLE void syncOrientation(const QMatrix4x4& cameraTransform);

signals:
    void showLabelsChanged();
    void cameraChanged();

private:
    bool showLabels_ = true;
    QVector3D cameraPosition_;
    QQuaternion cameraRotation_;
};

} // namespace quorvane
