// SPDX-License-Identifier: GPL-3.0-or-later
#include "HapticEvent.h"

#include <array>

namespace quorvane {

HapticPattern hapticPattern(HapticEvent event)
{
    // Indexed by the event's position in the enumeration.
    static constexpr std::array<HapticPattern, 6> patterns{
        HapticPattern::Alignment, // SnapConnect
        HapticPattern::Alignment, // SnapDisconnect
        HapticPattern::LevelChange, // LevelComplete
        HapticPattern::Generic, // Error
        HapticPattern::Alignment, // ButtonTap
        HapticPattern::Alignment, // UndoRedo
    };
    return patterns.at(static_cast<std::size_t>(event));
}

} // namespace quorvane
