// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSizeF>
#include <QVector4D>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace quorvane {

// One outline of the placement ripple at a moment of the effect.
struct PlacementRing {
    double scale = 1.0; // of the block's half-size and corner radius
    double opacity = 0.0;
    double lineHalfWidth = 0.0; // points

    friend bool operator==(const PlacementRing&, const PlacementRing&) = default;
};

// The timing and the three rings of the burst that ripples out from a block
// the player has just placed. The CPU works out each ring once per frame; the
// fragment shader only measures each pixel's distance to the rings.
class PlacementRipple : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double cornerRadius READ cornerRadius CONSTANT)
    Q_PROPERTY(QVector4D lineHalfWidths READ lineHalfWidths CONSTANT)

public:
    using QObject::QObject;

    static constexpr int ringCount = 3;

    // Seconds the effect lasts: a short version for reduced motion.
    Q_INVOKABLE static double duration(bool reducedMotion) { return reducedMotion ? 0.22 : 0.52; }
    // Progress from 0 to 1 after `elapsed` seconds of an effect lasting
    // `duration`; a duration of 0 or less is over at once.
    Q_INVOKABLE static double progress(double elapsed, double duration);
    // The effect is over once its whole duration has passed.
    Q_INVOKABLE static bool hasEnded(double elapsed, double duration) { return elapsed >= duration; }
    // Rings are drawn only when the view and the block are both more than one
    // point wide and high.
    Q_INVOKABLE static bool canDraw(QSizeF viewSize, QSizeF blockSize);

    // Every ring's corner radius at scale 1, whatever the block's shape.
    static constexpr double cornerRadius() { return 12.0; }
    // The shared fade that takes every ring to nothing by progress 1.
    static double globalFade(double t);
    // The three rings at progress t (clamped to 0..1), innermost phase first.
    static std::array<PlacementRing, ringCount> rings(double t);

    // The rings' fields packed for the shader, one ring per component (w unused).
    Q_INVOKABLE static QVector4D ringScales(double t);
    Q_INVOKABLE static QVector4D ringOpacities(double t);
    static QVector4D lineHalfWidths();
};

} // namespace quorvane
