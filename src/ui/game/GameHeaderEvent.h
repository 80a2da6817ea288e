// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvane {

// The commands of the game screen's header; the header only reports them,
// the game screen carries them out.
enum class GameHeaderEvent {
    undo,
    redo,
    didTapBack,
    didTapZoomMinus,
    didTapZoomPlus,
    didTapZoomFit,
    didTapHint,
    didTapTutorial,
};

} // namespace quorvane
