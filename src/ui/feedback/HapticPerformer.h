// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HapticEvent.h"

namespace quorvane {

// Plays a haptic pattern now. Linux desktops have no haptic hardware, so the
// game runs with SilentHapticPerformer; tests put a recording one in its place.
class HapticPerformer {
public:
    virtual ~HapticPerformer() = default;
    virtual void perform(HapticPattern pattern) = 0;
};

class SilentHapticPerformer final : public HapticPerformer {
public:
    void perform(HapticPattern) override { }
};

} // namespace quorvane
