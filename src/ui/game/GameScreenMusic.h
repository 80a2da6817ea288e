// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Clock.h"

namespace quorvane {

// The music the game screen steers: background pieces while playing, the
// result layer after a solved level. The application's player stands behind it.
class GameScreenMusic {
public:
    virtual ~GameScreenMusic() = default;

    virtual void startBackgroundMusic() = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void stopResultLayer() = 0;
    virtual void scheduleResultLayer(Clock::Duration delay) = 0;
};

} // namespace quorvane
