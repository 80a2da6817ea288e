// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

namespace haptics {
Q_NAMESPACE
QML_NAMED_ELEMENT(HapticEvent)

// The moments that give a haptic tick. QML names them HapticEvent.SnapConnect etc.
enum class HapticEvent {
    SnapConnect,
    SnapDisconnect,
    LevelComplete,
    Error,
    ButtonTap,
    UndoRedo,
};
Q_ENUM_NS(HapticEvent)
} // namespace haptics

using haptics::HapticEvent;

// The feel of a tick, as haptic hardware offers it.
enum class HapticPattern {
    Generic,
    Alignment,
    LevelChange,
};

// The pattern each event plays.
HapticPattern hapticPattern(HapticEvent event);

} // namespace quorvane
