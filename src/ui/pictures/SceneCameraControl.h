// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

#include <limits>

namespace quorvane {

// The user's control of a scene's camera: dragging orbits the camera about
// `center` or pans it across the view, the wheel moves it nearer or farther
// when zooming is allowed. A pan never takes the centre farther than
// `panReach` from where it was last set, so whatever was in view there stays
// within reach. Works on any Quick 3D camera through its position
// and rotation properties (and a perspective camera's vertical fieldOfView).
class SceneCameraControl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* camera READ camera WRITE setCamera NOTIFY cameraChanged)
    Q_PROPERTY(QVector3D center READ center WRITE setCenter NOTIFY centerChanged)
    Q_PROPERTY(bool zoomEnabled READ zoomEnabled WRITE setZoomEnabled NOTIFY zoomEnabledChanged)
    Q_PROPERTY(double panReach READ panReach WRITE setPanReach NOTIFY panReachChanged)

public:
    static constexpr double degreesPerPixel = 0.4;

    using QObject::QObject;

    QObject* camera() const { return camera_; }
    void setCamera(QObject* camera);
    QVector3D center() const noexcept { return center_; }
    // Also where pans are measured from.
    void setCenter(QVector3D center);
    double panReach() const noexcept { return panReach_; }
    void setPanReach(double reach);
    bool zoomEnabled() const noexcept { return zoomEnabled_; }
    void setZoomEnabled(bool enabled);

    // A drag by (dx, dy) pixels: right turns the view left about the world's
    // Y axis, down tilts it about the camera's own horizontal axis.
    Q_INVOKABLE void orbit(double dx, double dy);
    // A drag by (dx, dy) pixels over a view that many pixels high: the
    // picture follows the pointer at the depth of the centre and the camera
    // keeps its rotation. The centre moves along, so orbiting then turns
    // about the same point of the picture; at the edge of panReach the
    // picture stops following.
    Q_INVOKABLE void pan(double dx, double dy, double viewHeight);
    // Wheel steps (120 per notch); positive comes nearer. Nothing while
    // zooming is off, and the camera never reaches the centre.
    Q_INVOKABLE void zoom(double angleDelta);

signals:
    void cameraChanged();
    void centerChanged();
    void zoomEnabledChanged();
    void panReachChanged();

private:
    QPointer<QObject> camera_;
    QVector3D center_;
    QVector3D panOrigin_;
    double panReach_ = std::numeric_limits<double>::infinity();
    bool zoomEnabled_ = false;
};

} // namespace quorvane
