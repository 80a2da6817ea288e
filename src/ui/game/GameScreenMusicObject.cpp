// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameScreenMusicObject.h"

#include <QtDebug>

#include <chrono>

namespace quorvane {

GameScreenMusicObject::GameScreenMusicObject(QObject* player)
    : player_(player)
{
}

void GameScreenMusicObject::startBackgroundMusic()
{
    call("startBackgroundMusic");
}

void GameScreenMusicObject::stopBackgroundMusic()
{
    call("stopBackgroundMusic");
}

void GameScreenMusicObject::stopResultLayer()
{
    call("stopResultLayer");
}

void GameScreenMusicObject::scheduleResultLayer(Clock::Duration delay)
{
    const int milliseconds = int(std::chrono::duration_cast<std::chrono::milliseconds>(delay).count());
    call("scheduleResultLayer", Q_ARG(int, milliseconds));
}

void GameScreenMusicObject::call(const char* method, QGenericArgument argument)
{
    if (!player_)
        return;
    if (!QMetaObject::invokeMethod(player_.data(), method, Qt::DirectConnection, argument))
        qWarning("Game screen music: %s has no invokable %s", player_->metaObject()->className(), method);
}

} // namespace quorvane
