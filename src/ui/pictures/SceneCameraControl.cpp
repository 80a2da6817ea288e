// SPDX-License-Identifier: GPL-3.0-or-later
#include "SceneCameraControl.h"

#include <QQuaternion>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvane {

// Drives a camera object through its named properties, reading the present pose on each gesture
// and writing back a new one. The gestures share the centre: orbiting turns about it, zooming
// scales the distance to it, and panning carries it along with the camera. Without a camera they
// do nothing.
void SceneCameraControl::setCamera(QObject* camera)
{
    if (camera_ == camera)
        return;
    camera_ = camera;
    emit cameraChanged();
}

void SceneCameraControl::setCenter(QVector3D center)
{
    // Stored before the early return, so setting an unchanged centre after a pan still restarts
    // the reach from there.
    panOrigin_ = center;
    if (center_ == center)
        return;
    center_ = center;
    emit centerChanged();
}

void SceneCameraControl::setPanReach(double reach)
{
    if (panReach_ == reach)
        return;
    panReach_ = reach;
    emit panReachChanged();
}

void SceneCameraControl::setZoomEnabled(bool enabled)
{
    if (zoomEnabled_ == enabled)
        return;
    zoomEnabled_ = enabled;
    emit zoomEnabledChanged();
}

void SceneCameraControl::orbit(double dx, double dy)
{
    if (!camera_)
        return;
    const QVector3D position = camera_->property("position").value<QVector3D>();
    const QQuaternion rotation = camera_->property("rotation").value<QQuaternion>();
    const QQuaternion yaw = QQuaternion::fromAxisAndAngle(QVector3D(0, 1, 0), float(-dx * degreesPerPixel));
    const QQuaternion pitch =
        QQuaternion::fromAxisAndAngle(rotation.rotatedVector(QVector3D(1, 0, 0)), float(-dy * degreesPerPixel));
    // Pitch applies first, then yaw. Position and rotation take the same turn, so the centre keeps
    // its place in the view and its distance.
    const QQuaternion turn = yaw * pitch;
    camera_->setProperty("position", QVariant::fromValue(center_ + turn.rotatedVector(position - center_)));
    // Normalising stops rounding errors from building up over many drags.
    camera_->setProperty("rotation", QVariant::fromValue((turn * rotation).normalized()));
}

void SceneCameraControl::pan(double dx, double dy, double viewHeight)
{
    // Written as a negation so that a NaN height is refused too.
    if (!camera_ || !(viewHeight > 0))
        return;
    const QVector3D position = camera_->property("position").value<QVector3D>();
    const QQuaternion rotation = camera_->property("rotation").value<QQuaternion>();
    // Dividing by 360 below gives half the angle in radians. At 60 degrees, distance 100 and
    // height 400, a pixel is 2 * 100 * tan(30°) / 400, about 0.289 units.
    const double fieldOfView = camera_->property("fieldOfView").toDouble();
    // An orthographic camera has no field of view; its picture moves a unit a pixel.
    const double unitsPerPixel = fieldOfView > 0
        ? 2 * double((center_ - position).length()) * std::tan(fieldOfView * std::numbers::pi / 360) / viewHeight
        : 1.0;
    // The camera moves against the drag; dy keeps its sign because screen y runs downward.
    const QVector3D shift = (rotation.rotatedVector(QVector3D(1, 0, 0)) * float(-dx)
                             + rotation.rotatedVector(QVector3D(0, 1, 0)) * float(dy))
        * float(unitsPerPixel);
    QVector3D away = center_ + shift - panOrigin_;
    // An offset of 15 with a reach of 10 is scaled by 2/3, keeping its direction.
    if (double(away.length()) > panReach_)
        away *= float(std::max(0.0, panReach_) / double(away.length()));
    const QVector3D center = panOrigin_ + away;
    if (center == center_)
        return;
    // Uses the limited move, not the raw shift, so camera and centre stay the same distance apart.
    camera_->setProperty("position", QVariant::fromValue(position + (center - center_)));
    center_ = center;
    emit centerChanged();
}

void SceneCameraControl::zoom(double angleDelta)
{
    if (!camera_ || !zoomEnabled_)
        return;
    const QVector3D position = camera_->property("position").value<QVector3D>();
    // Each notch covers a tenth of the way; the step shrinks near the centre.
    const double factor = std::pow(0.9, angleDelta / 120.0);
    // One notch in takes distance 100 to 90; one notch out divides by 0.9 and restores it.
    camera_->setProperty("position", QVariant::fromValue(center_ + (position - center_) * float(factor)));
}

} // namespace quorvane
