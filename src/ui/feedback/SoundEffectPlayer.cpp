// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundEffectPlayer.h"

#include "MediaPlayerSafety.h"

namespace quorvane {

SoundEffectPlayer::SoundEffectPlayer(const QUrl& source, QObject* parent)
    : QObject(parent)
{
    player_.setAudioOutput(&output_);
    reportMediaFailures(player_, this, [this] { emit failed(); });
    player_.setSource(source);
}

SoundEffectPlayer::~SoundEffectPlayer()
{
    clearBeforeDestruction(player_, this);
}

void SoundEffectPlayer::playFromStart()
{
    player_.setPosition(0);
    player_.play();
}

void SoundEffectPlayer::release()
{
    output_.setMuted(true);
    deleteOnceOpen(player_, this);
}

bool SoundEffectPlayer::isLoaded() const
{
    switch (player_.mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::EndOfMedia:
        return true;
    default:
        return false;
    }
}

} // namespace quorvane
