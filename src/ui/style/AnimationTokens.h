// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Spring.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The shared springs and durations of the interface, so every view moves with
// the same rhythm.
class AnimationTokens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(quorvane::Spring standardSpring READ standardSpring CONSTANT)
    Q_PROPERTY(quorvane::Spring slowSpring READ slowSpring CONSTANT)
    Q_PROPERTY(quorvane::Spring fastSpring READ fastSpring CONSTANT)
    // Seconds.
    Q_PROPERTY(double longDuration READ longDuration CONSTANT)
    Q_PROPERTY(double shortDuration READ shortDuration CONSTANT)

public:
    using QObject::QObject;

    static Spring standardSpring();
    static Spring slowSpring();
    // Toggles, pulses and the dragged block's appearance.
    static Spring fastSpring();
    // The fade of a flash.
    static constexpr double longDuration() { return 0.8; }
    // One cycle of a shake; a pressed button's change.
    static constexpr double shortDuration() { return 0.15; }
};

} // namespace quorvane
