// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The look of the level board as QML reads it, in board units (a slot cube
// is 1 x 1 x 1) and degrees: the slot glass, the thumbnails' placement, the
// star badge, the lock and its overlay, and the lights.
class LevelBoardStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The slot glass.
    Q_PROPERTY(double glassDiffuseAlpha READ glassDiffuseAlpha CONSTANT)
    Q_PROPERTY(double glassOpacity READ glassOpacity CONSTANT)
    Q_PROPERTY(double glassRoughness READ glassRoughness CONSTANT)
    Q_PROPERTY(double glassSpecularAmount READ glassSpecularAmount CONSTANT)
    Q_PROPERTY(double glassFresnelPower READ glassFresnelPower CONSTANT)
    Q_PROPERTY(double glassClearcoatAmount READ glassClearcoatAmount CONSTANT)
    Q_PROPERTY(double glassClearcoatRoughness READ glassClearcoatRoughness CONSTANT)
    Q_PROPERTY(double glassEmissionIntensity READ glassEmissionIntensity CONSTANT)
    // The thumbnail within its slot.
    Q_PROPERTY(QVector3D thumbnailOffset READ thumbnailOffset CONSTANT)
    Q_PROPERTY(double thumbnailScale READ thumbnailScale CONSTANT)
    // The glass cube's rounded edges.
    Q_PROPERTY(double chamferRadius READ chamferRadius CONSTANT)
    // The star badge of a completed level and the lock of a locked one. Both
    // sit behind the slot's centre facing away from the camera, and are
    // drawn over everything of their slot.
    Q_PROPERTY(QVector3D markRotation READ markRotation CONSTANT)
    Q_PROPERTY(QVector3D badgePosition READ badgePosition CONSTANT)
    Q_PROPERTY(double badgeSide READ badgeSide CONSTANT)
    Q_PROPERTY(double badgeOutlineSide READ badgeOutlineSide CONSTANT)
    Q_PROPERTY(QColor badgeColor READ badgeColor CONSTANT)
    Q_PROPERTY(double badgeFillEmission READ badgeFillEmission CONSTANT)
    Q_PROPERTY(double badgeOutlineEmission READ badgeOutlineEmission CONSTANT)
    Q_PROPERTY(QVector3D lockIconPosition READ lockIconPosition CONSTANT)
    Q_PROPERTY(double lockIconSide READ lockIconSide CONSTANT)
    Q_PROPERTY(QColor lockColor READ lockColor CONSTANT)
    Q_PROPERTY(double lockIconEmission READ lockIconEmission CONSTANT)
    Q_PROPERTY(double lockOverlayAlpha READ lockOverlayAlpha CONSTANT)
    // What the marks give, lit by no light: their colour with their
    // emission added, beyond 1 where the emission takes them there.
    Q_PROPERTY(QColor badgeFillShown READ badgeFillShown CONSTANT)
    Q_PROPERTY(QColor badgeOutlineShown READ badgeOutlineShown CONSTANT)
    Q_PROPERTY(QColor lockIconShown READ lockIconShown CONSTANT)
    // Directional lights, each a map of position, eulerRotation, brightness,
    // color and mask; the ambient share of the key lights; the uniform gray
    // surroundings that light and are reflected by every surface of the
    // board, and their strength.
    Q_PROPERTY(QVariantList directionalLights READ directionalLights CONSTANT)
    Q_PROPERTY(QColor keyAmbientColor READ keyAmbientColor CONSTANT)
    Q_PROPERTY(double environmentGray READ environmentGray CONSTANT)
    Q_PROPERTY(double environmentIntensity READ environmentIntensity CONSTANT)
    Q_PROPERTY(QColor environmentColor READ environmentColor CONSTANT)
    Q_PROPERTY(double environmentRadiance READ environmentRadiance CONSTANT)
    // How bright the dark backdrops around the board are, linear.
    Q_PROPERTY(double backdropLevel READ backdropLevel CONSTANT)
    Q_PROPERTY(QColor backdropColor READ backdropColor CONSTANT)
    Q_PROPERTY(int keyLightsMask READ keyLightsMask CONSTANT)


public:
    using QObject::QObject;

    double glassDiffuseAlpha() const;
    double glassOpacity() const;
    double glassRoughness() const;
    double glassSpecularAmount() const;
    double glassFresnelPower() const;
    double glassClearcoatAmount() const;
    double glassClearcoatRoughness() const;
    double glassEmissionIntensity() const;
    QVector3D thumbnailOffset() const;
    double thumbnailScale() const;
    double chamferRadius() const;
    QVector3D markRotation() const;
    QVector3D badgePosition() const;
    double badgeSide() const;
    double badgeOutlineSide() const;
    QColor badgeColor() const;
    double badgeFillEmission() const { return 0.55; }
    double badgeOutlineEmission() const { return 0.32; }
    QVector3D lockIconPosition() const;
    double lockIconSide() const;
    QColor lockColor() const;
    double lockIconEmission() const { return 0.2; }
    double lockOverlayAlpha() const { return 0.55; }
    QColor badgeFillShown() const;
    QColor badgeOutlineShown() const;
    QColor lockIconShown() const;
    QVariantList directionalLights() const;
    QColor keyAmbientColor() const;
    double environmentGray() const;
    double environmentIntensity() const;
    // The gray at its strength, as ambient light.
    QColor environmentColor() const;
    // The gray at its strength as light (linear), as a surface reflects it.
    double environmentRadiance() const;
    double backdropLevel() const { return 0.02; }
    QColor backdropColor() const;
    int keyLightsMask() const;
};

} // namespace quorvane
