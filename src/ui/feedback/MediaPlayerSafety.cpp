// SPDX-License-Identifier: GPL-3.0-or-later
#include "MediaPlayerSafety.h"

namespace quorvane {

// Ties a media player's signals and its teardown to the object that uses it. One bad file can
// report both invalid media and an error, so `failed` must bear being called more than once.
void reportMediaFailures(QMediaPlayer& player, QObject* context, std::function<void()> failed)
{
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, context, [failed](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            failed();
    });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, context, [failed](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError)
            failed();
    });
}

void clearBeforeDestruction(QMediaPlayer& player, QObject* listener)
{
    // Goes first, so status changes caused by the two calls below do not reach the listener.
    player.disconnect(listener);
    player.stop();
    player.setSource(QUrl());
}

void deleteOnceOpen(QMediaPlayer& player, QObject* owner)
{
    if (player.mediaStatus() != QMediaPlayer::LoadingMedia) {
        owner->deleteLater();
        return;
    }
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, owner, [owner](QMediaPlayer::MediaStatus status) {
        // Further status changes may repeat this call; the owner is still deleted once.
        if (status != QMediaPlayer::LoadingMedia)
            owner->deleteLater();
    });
}

} // namespace quorvane
