// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QQmlEngine;

namespace quorvane {
class GameFeedback;
}

namespace quorvane::testing {

// Makes the compiled-in Quorvane.UI module importable by the engine, and
// the application's fonts the game's.
void useUiModule(QQmlEngine& engine);

// The engine's GameFeedback singleton, created on first use; null (after
// printing why) when the module cannot be imported.
GameFeedback* gameFeedback(QQmlEngine& engine);

} // namespace quorvane::testing
