// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundEffectPlayer.h"

#include "AudioOutputGate.h"
#include "MediaPlayerSafety.h"

namespace quorvane {

// Holds a sound back until the gate answers: until then a play request only sets a flag, which
// openOutput() acts on once it has set the source.
SoundEffectPlayer::SoundEffectPlayer(const QUrl& source, QObject* parent)
    : QObject(parent)
    , source_(source)
{
    reportMediaFailures(player_, this, [this] { emit failed(); });
    AudioOutputGate::instance().ask(this, [this](bool open) {
        // The answer can arrive between release() and the deferred deletion; setting the source
        // then would start an opening that the deletion would interrupt.
        if (released_)
            return;
        if (open)
            openOutput();
        else
            emit failed();
    });
}

void SoundEffectPlayer::openOutput()
{
    player_.setAudioOutput(&output_);
    player_.setSource(source_);
    outputOpen_ = true;
    if (playWanted_)
        playFromStart();
}

SoundEffectPlayer::~SoundEffectPlayer()
{
    clearBeforeDestruction(player_, this);
}

void SoundEffectPlayer::playFromStart()
{
    playWanted_ = true;
    if (!outputOpen_)
        return;
    player_.setPosition(0);
    player_.play();
}

void SoundEffectPlayer::release()
{
    released_ = true;
    // Muted rather than stopped, since the file may still be opening.
    output_.setMuted(true);
    deleteOnceOpen(player_, this);
}

bool SoundEffectPlayer::isLoaded() const
{
    switch (player_.mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    // A sound that has played to its end is still loaded and can be rewound.
    case QMediaPlayer::EndOfMedia:
        return true;
    default:
        return false;
    }
}

} // namespace quorvane
