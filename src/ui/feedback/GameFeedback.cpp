// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameFeedback.h"

namespace quorvane {

// Passes feedback requests on: an event is turned into its pattern for the current performer, and
// a sound name goes to the cache.
GameFeedback::GameFeedback(QObject* parent)
    : QObject(parent)
{
}

void GameFeedback::setHapticPerformer(HapticPerformer* performer)
{
    hapticPerformer_ = performer ? performer : &silentPerformer_;
}

void GameFeedback::performHaptic(HapticEvent event)
{
    hapticPerformer_->perform(hapticPattern(event));
}

void GameFeedback::playSound(const QString& name)
{
    soundEffects_.play(name);
}

} // namespace quorvane
