// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/pictures/CubeInstancing.h"
#include "ui/levelselect/LevelSelectSceneBuilder.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace quorvane {

inline QVector3D toVector3D(const BoardVector& v)
{
    return QVector3D(float(v.x), float(v.y), float(v.z));
}

// One built level board for QML: its camera, its sixteen slots and, per
// slot, the instance table that draws the level's thumbnail as one node.
// Immutable: a changed board is a new object from the cache.
class LevelBoard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Boards come from the level-select scene cache.")
    Q_PROPERTY(int chapter READ chapter CONSTANT)
    Q_PROPERTY(double orthographicScale READ orthographicScale CONSTANT)
    Q_PROPERTY(double cameraDistance READ cameraDistance CONSTANT)
    Q_PROPERTY(double clipNear READ clipNear CONSTANT)
    Q_PROPERTY(double bloomIntensity READ bloomIntensity CONSTANT)
    Q_PROPERTY(double bloomThreshold READ bloomThreshold CONSTANT)
    Q_PROPERTY(double bloomBlurRadius READ bloomBlurRadius CONSTANT)
    Q_PROPERTY(double clipFar READ clipFar CONSTANT)
    Q_PROPERTY(int slotCount READ slotCount CONSTANT)
    // Slot indices by lock state, for the views that light them differently.
    Q_PROPERTY(QList<int> openSlots READ openSlots CONSTANT)
    Q_PROPERTY(QList<int> lockedSlots READ lockedSlots CONSTANT)

public:
    LevelBoard(std::shared_ptr<const LevelSelectSceneBuilder::BuiltScene> scene, QObject* parent = nullptr);
    ~LevelBoard() override;

    const LevelSelectSceneBuilder::BuiltScene& scene() const noexcept { return *scene_; }
    bool shows(const LevelSelectSceneBuilder::BuiltScene* scene) const noexcept { return scene_.get() == scene; }

    int chapter() const { return int(scene_->chapter); }
    double orthographicScale() const { return scene_->camera.orthographicScale; }
    double cameraDistance() const { return scene_->camera.distance; }
    double clipNear() const { return scene_->camera.zNear; }
    double clipFar() const { return scene_->camera.zFar; }
    double bloomIntensity() const { return scene_->camera.bloomIntensity; }
    double bloomThreshold() const { return scene_->camera.bloomThreshold; }
    double bloomBlurRadius() const { return scene_->camera.bloomBlurRadius; }
    int slotCount() const { return int(scene_->levelSlots.size()); }
    QList<int> openSlots() const;
    QList<int> lockedSlots() const;

    // A slot as QML draws it: name, position, eulerRotation (degrees),
    // completed, unlocked and thumbnail (the instance table). Empty for an
    // index out of range.
    Q_INVOKABLE QVariantMap slot(int index) const;

    // The level of the node a click reported: levelID, levelName (its name
    // key looked up in `texts`, the localizer's texts by key string) and
    // imageData. Empty for a node that is not a slot of this board.
    Q_INVOKABLE QVariantMap levelAtNode(const QString& nodeName, const QVariantMap& texts) const;

private:
    std::shared_ptr<const LevelSelectSceneBuilder::BuiltScene> scene_;
    std::vector<std::unique_ptr<CubeInstancing>> thumbnails_;
};

} // namespace quorvane
