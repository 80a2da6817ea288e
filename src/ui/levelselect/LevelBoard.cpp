// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelBoard.h"

#include "PictureGrid.h"
#include "StoryText.h"
#include "ui/pictures/ReleaseAfterViews.h"

#include <QVector3D>
#include <QtMath>

namespace quorvane {
namespace {

// The scene's unit cube is 100 units on a side.
constexpr float cubeModelSide = 100.0f;

QColor cellColor(BasicColor color)
{
    const RGBComponents rgb = rgbComponents(color);
    return QColor::fromRgbF(float(rgb.red), float(rgb.green), float(rgb.blue));
}

} // namespace

// Builds the instance tables once, up front. thumbnails_ runs parallel to levelSlots, and slot()
// relies on that when it uses one index for both.
LevelBoard::LevelBoard(std::shared_ptr<const LevelSelectSceneBuilder::BuiltScene> scene, QObject* parent)
    : QObject(parent)
    , scene_(std::move(scene))
{
    // Instances scale the 100-unit model cube, so the wanted side is divided by 100: a side of 0.5
    // would need a scale of 0.005.
    const float cellScale = float(LevelThumbnail::cellCubeSide) / cubeModelSide;
    for (const LevelSelectSlot& slot : scene_->levelSlots) {
        std::vector<CubeInstancing::Instance> instances;
        instances.reserve(slot.thumbnail.cells.size());
        for (const LevelThumbnail::Cell& cell : slot.thumbnail.cells)
            instances.push_back({toVector3D(cell.position), cellScale, cellColor(cell.color)});
        // A slot without cells still gets a table, an empty one; skipping it would shift the
        // tables of all later slots.
        auto table = std::make_unique<CubeInstancing>();
        table->setInstances(instances);
        thumbnails_.push_back(std::move(table));
    }
}

LevelBoard::~LevelBoard()
{
    // The views of a replaced board draw its thumbnails until they take the new one.
    for (auto& thumbnail : thumbnails_)
        releaseAfterViews(thumbnail);
}

// Tests the same flag as lockedSlots(), so each slot index lands in exactly one of the two lists,
// in ascending order.
QList<int> LevelBoard::openSlots() const
{
    QList<int> indices;
    for (int i = 0; i < slotCount(); ++i)
        if (scene_->levelSlots[std::size_t(i)].unlocked)
            indices.append(i);
    return indices;
}

QList<int> LevelBoard::lockedSlots() const
{
    QList<int> indices;
    for (int i = 0; i < slotCount(); ++i)
        if (!scene_->levelSlots[std::size_t(i)].unlocked)
            indices.append(i);
    return indices;
}

QVariantMap LevelBoard::slot(int index) const
{
    // The index comes from QML and may be anything. A negative one would turn into a huge offset
    // in the casts below.
    if (index < 0 || index >= slotCount())
        return {};
    const LevelSelectSlot& slot = scene_->levelSlots[std::size_t(index)];
    const BoardVector tilt = LevelSelectSlot::tilt;
    // The keys are what QML reads, so renaming one here breaks its readers without a compile
    // error. The thumbnail entry is a bare pointer to a table that this board owns.
    return {
        {QStringLiteral("name"), QString::fromStdString(slot.name)},
        {QStringLiteral("position"), toVector3D(slot.position)},
        {QStringLiteral("eulerRotation"),
         QVector3D(float(qRadiansToDegrees(tilt.x)), float(qRadiansToDegrees(tilt.y)), float(qRadiansToDegrees(tilt.z)))},
        {QStringLiteral("completed"), slot.showsBadge()},
        {QStringLiteral("unlocked"), !slot.showsLock()},
        {QStringLiteral("thumbnail"), QVariant::fromValue(thumbnails_[std::size_t(index)].get())},
    };
}

QVariantMap LevelBoard::levelAtNode(const QString& nodeName, const QVariantMap& texts) const
{
    const auto level = scene_->levelAtNode(nodeName.toStdString());
    if (!level)
        return {};
    const QString nameKey = keyText(level->nameKey);
    // A key without a text falls back to itself, so levelName then shows the key string instead of
    // nothing.
    return {
        {QStringLiteral("levelID"), QString::fromStdString(level->levelID)},
        {QStringLiteral("levelName"), texts.value(nameKey, nameKey).toString()},
        {QStringLiteral("imageData"), QVariant::fromValue(PictureGrid(*level->imageData))},
    };
}

} // namespace quorvane
