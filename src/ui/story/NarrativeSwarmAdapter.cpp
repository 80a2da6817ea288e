// SPDX-License-Identifier: GPL-3.0-or-later
#include "NarrativeSwarmAdapter.h"

#include "StoryText.h"
#include "ui/swarm/NarrativeSwarmShapes.h"

#include <QSizeF>
#include <QVector3D>

#include <optional>

namespace quorvane {
namespace {

// Turns the frames and asset name set from QML into a source and a target shape, each published as
// a map. A setter that brings a real change runs rebuild, which announces the inputs, computes
// both shapes anew from everything stored and announces them only if they differ. Frames may
// arrive in any order, since each stays optional until it holds a rectangle.
std::optional<PointCloudLayout::Rect> rectFrom(const QVariant& value)
{
    if (!value.isValid() || value.isNull() || !value.canConvert<QRectF>())
        return std::nullopt;
    const QRectF rect = value.toRectF();
    return PointCloudLayout::Rect{rect.x(), rect.y(), rect.width(), rect.height()};
}

QVariantMap shapeMap(const PointCloudPNGShape2D& shape)
{
    return {{QStringLiteral("pngAssetName"), QString::fromStdString(shape.pngAssetName)},
            {QStringLiteral("center"), QVector3D(shape.center.x, shape.center.y, shape.center.z)},
            {QStringLiteral("bounds"), QSizeF(shape.boundsWidth, shape.boundsHeight)},
            {QStringLiteral("rotationRadians"), double(shape.rotationRadians)},
            {QStringLiteral("alphaThreshold"), double(shape.alphaThreshold)}};
}

} // namespace

bool NarrativeSwarmAdapter::store(QVariant& stored, const QVariant& frame)
{
    // Both halves are needed: an undefined frame converts to an all-zero rectangle, so comparing
    // rectangles alone would take a real frame of zeros for one not yet known.
    if (rectFrom(stored).has_value() == rectFrom(frame).has_value() && stored.toRectF() == frame.toRectF())
        return false;
    stored = frame;
    return true;
}

void NarrativeSwarmAdapter::setOverlayFrame(const QVariant& frame)
{
    if (store(overlayFrame_, frame))
        rebuild();
}

void NarrativeSwarmAdapter::setSourceImageFrame(const QVariant& frame)
{
    if (store(sourceImageFrame_, frame))
        rebuild();
}

void NarrativeSwarmAdapter::setIllustrationFrame(const QVariant& frame)
{
    if (store(illustrationFrame_, frame))
        rebuild();
}

void NarrativeSwarmAdapter::setIllustrationAssetName(const QString& name)
{
    if (name == illustrationAssetName_)
        return;
    illustrationAssetName_ = name;
    rebuild();
}

void NarrativeSwarmAdapter::rebuild()
{
    // Sent before the shapes are recomputed, so a handler of this signal that reads them still
    // gets the previous ones.
    emit inputsChanged();
    // The swarm would gather into a spiral instead of a missing picture.
    std::optional<std::string> illustration;
    // An empty name and a name without a picture both give an invalid URL here, which leaves the
    // illustration unset.
    if (pictureSource(illustrationAssetName_).isValid())
        illustration = illustrationAssetName_.toStdString();
    const auto shapes = NarrativeSwarmShapes::make(rectFrom(overlayFrame_), rectFrom(sourceImageFrame_),
                                                   rectFrom(illustrationFrame_), illustration);
    // Both maps are filled or emptied together, which is why isConfigured can look at the source
    // map alone.
    QVariantMap source = shapes ? shapeMap(shapes->source) : QVariantMap();
    QVariantMap target = shapes ? shapeMap(shapes->target) : QVariantMap();
    if (source == sourceShape_ && target == targetShape_)
        return;
    sourceShape_ = std::move(source);
    targetShape_ = std::move(target);
    emit shapesChanged();
}

} // namespace quorvane
