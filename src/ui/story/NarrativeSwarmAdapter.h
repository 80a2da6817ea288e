// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The reward screen's swarm shapes for QML (NarrativeSwarmShapes): given the
// measured frames in window coordinates, each undefined until known, and
// the illustration's asset name, the two shapes as PointCloudSwarmView takes
// them. An illustration the game lacks gives no swarm.
class NarrativeSwarmAdapter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant overlayFrame READ overlayFrame WRITE setOverlayFrame NOTIFY inputsChanged)
    Q_PROPERTY(QVariant sourceImageFrame READ sourceImageFrame WRITE setSourceImageFrame NOTIFY inputsChanged)
    Q_PROPERTY(QVariant illustrationFrame READ illustrationFrame WRITE setIllustrationFrame NOTIFY inputsChanged)
    Q_PROPERTY(QString illustrationAssetName READ illustrationAssetName WRITE setIllustrationAssetName
                   NOTIFY inputsChanged)
    // Whether the swarm has both its shapes; empty maps while not.
    Q_PROPERTY(bool isConfigured READ isConfigured NOTIFY shapesChanged)
    Q_PROPERTY(QVariantMap sourceShape READ sourceShape NOTIFY shapesChanged)
    Q_PROPERTY(QVariantMap targetShape READ targetShape NOTIFY shapesChanged)

public:
    using QObject::QObject;

    QVariant overlayFrame() const { return overlayFrame_; }
    void setOverlayFrame(const QVariant& frame);
    QVariant sourceImageFrame() const { return sourceImageFrame_; }
    void setSourceImageFrame(const QVariant& frame);
    QVariant illustrationFrame() const { return illustrationFrame_; }
    void setIllustrationFrame(const QVariant& frame);
    QString illustrationAssetName() const { return illustrationAssetName_; }
    void setIllustrationAssetName(const QString& name);

    bool isConfigured() const { return !sourceShape_.isEmpty(); }
    QVariantMap sourceShape() const { return sourceShape_; }
    QVariantMap targetShape() const { return targetShape_; }

signals:
    void inputsChanged();
    void shapesChanged();

private:
    // Stores a frame when it differs; true when it did.
    static bool store(QVariant& stored, const QVariant& frame);
    void rebuild();

    QVariant overlayFrame_;
    QVariant sourceImageFrame_;
    QVariant illustrationFrame_;
    QString illustrationAssetName_;
    QVariantMap sourceShape_;
    QVariantMap targetShape_;
};

} // namespace quorvane
