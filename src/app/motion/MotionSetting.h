// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvane {

// What one desktop setting says about animations. Most desktops leave most
// of these unset, so silence is a value of its own.
enum class MotionSetting { Unsaid, Full, Reduced };

} // namespace quorvane
