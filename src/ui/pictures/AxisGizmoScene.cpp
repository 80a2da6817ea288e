// SPDX-License-Identifier: GPL-3.0-or-later
#include "AxisGizmoScene.h"

#include <QMatrix3x3>

namespace quorvane {

// Holds the pose of the gizmo's camera. It starts at cameraOffset facing the origin, and each
// syncOrientation replaces it with the picture camera's rotation and the offset turned by that
// rotation.
const QVector3D AxisGizmoScene::cameraOffset(1, 1, 5);

AxisGizmoScene::AxisGizmoScene(QObject* parent)
    : QObject(parent)
    , cameraPosition_(cameraOffset)
    // Looking at the arrows' origin, with Y up; cameras look down their -Z.
    , cameraRotation_(QQuaternion::fromDirection(cameraOffset, QVector3D(0, 1, 0)))
{
}

void AxisGizmoScene::setShowLabels(bool show)
{
    if (showLabels_ == show)
        return;
    showLabels_ = show;
    emit showLabelsChanged();
}

void AxisGizmoScene::syncOrientation(const QMatrix4x4& cameraTransform)
{
    // Normalised because a non-unit quaternion would also stretch the offset it rotates.
    const QQuaternion rotation = QQuaternion::fromRotationMatrix(cameraTransform.toGenericMatrix<3, 3>()).normalized();
    // A quarter turn about Y takes (1, 1, 5) to (5, 1, -1).
    const QVector3D position = rotation.rotatedVector(cameraOffset);
    if (rotation == cameraRotation_ && position == cameraPosition_)
        return;
    cameraRotation_ = rotation;
    cameraPosition_ = position;
    emit cameraChanged();
}

} // namespace quorvane
