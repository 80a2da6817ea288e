// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/swarm/SwarmRenderer.h"

#include <QElapsedTimer>
#include <QMatrix4x4>
#include <QQuick3DGeometry>
#include <QSizeF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace quorvane {

// Hands the swarm's points to Quick 3D: each advance() steps the particles on
// the CPU and uploads them as one point per vertex (position, colour and the
// size factor in the first texture coordinate); the material reads
// viewProjection and pointScale as uniforms.
class PointCloudSwarmGeometry : public QQuick3DGeometry {
    Q_OBJECT
    QML_ELEMENT
    // The view's inputs by their names: particleCount, swarmStrength,
    // pointScale, cameraOrbitEnabled, sourceShape, targetShape (each null or
    // { pngAssetName, center: vector3d, bounds: size, rotationRadians,
    // alphaThreshold }), morphProgress (undefined while time drives the
    // morph), sourceHoldDuration, autoMorphPeriod, oscillationAmplitude,
    // oscillationDepth, transitLift. Missing keys keep their defaults; every
    // value is clamped before use.
    Q_PROPERTY(QVariantMap configuration READ configuration WRITE setConfiguration NOTIFY configurationChanged)
    // The drawable's size in pixels.
    Q_PROPERTY(QSizeF viewportSize READ viewportSize WRITE setViewportSize NOTIFY viewportSizeChanged)
    Q_PROPERTY(QMatrix4x4 viewProjection READ viewProjection NOTIFY frameAdvanced)
    Q_PROPERTY(float pointScale READ pointScale NOTIFY frameAdvanced)
    Q_PROPERTY(int pointCount READ pointCount NOTIFY frameAdvanced)

public:
    explicit PointCloudSwarmGeometry(QQuick3DObject* parent = nullptr);
    ~PointCloudSwarmGeometry() override;

    QVariantMap configuration() const { return configuration_; }
    void setConfiguration(const QVariantMap& configuration);
    QSizeF viewportSize() const { return viewportSize_; }
    void setViewportSize(const QSizeF& size);
    QMatrix4x4 viewProjection() const;
    float pointScale() const;
    int pointCount() const;

    // One frame: moves the particles to the current time and uploads them.
    Q_INVOKABLE void advance();

    // A shape's picture as the swarm samples it: the PNG resource
    // :/<asset name>.png, decoded; nothing when there is no such resource.
    static std::optional<SwarmImage> loadShapeImage(const std::string& assetName);

signals:
    void configurationChanged();
    void viewportSizeChanged();
    void frameAdvanced();
    // Once per automatic morph, when enough particles have settled on the
    // target; delivered from the event loop, never from inside advance().
    void autoMorphCompleted();

private:
    double now() const;

    QVariantMap configuration_;
    QSizeF viewportSize_;
    QElapsedTimer clock_;
    std::unique_ptr<SwarmRenderer> renderer_;
};

} // namespace quorvane
