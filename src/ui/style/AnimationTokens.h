// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Spring.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The shared springs and durations of the interface, so every view moves with
// the same rhythm, and the desktop's wish for less motion for the small
// pieces deep inside the screens (buttons, blocks, effects) that no screen
// hands it to: with it, they take their new state at once.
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
    // Set by the window's root view; false until then.
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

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

    bool reduceMotion() const noexcept { return reduceMotion_; }
    void setReduceMotion(bool reduceMotion);

signals:
    void reduceMotionChanged();

private:
    bool reduceMotion_ = false;
};

} // namespace quorvane
