// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameScreenMusicObject.h"

#include <QMetaMethod>
#include <QtDebug>

#include <chrono>

namespace quorvane {

// Turns each music request into one run-time method call on the player object: the four overrides
// only name a signature, and call() does the player check, the lookup and the invocation.
GameScreenMusicObject::GameScreenMusicObject(QObject* player)
    : player_(player)
{
}

void GameScreenMusicObject::startBackgroundMusic()
{
    call("startBackgroundMusic()");
}

void GameScreenMusicObject::stopBackgroundMusic()
{
    call("stopBackgroundMusic()");
}

void GameScreenMusicObject::stopResultLayer()
{
    call("stopResultLayer()");
}

void GameScreenMusicObject::scheduleResultLayer(Clock::Duration delay)
{
    // The cast drops any fraction of a millisecond, so 1.5 ms is passed on as 1.
    const int milliseconds = int(std::chrono::duration_cast<std::chrono::milliseconds>(delay).count());
    call("scheduleResultLayer(int)", Q_ARG(int, milliseconds));
}

void GameScreenMusicObject::call(const char* signature, QGenericArgument argument)
{
    if (!player_)
        return;
    const QMetaObject& type = *player_->metaObject();
    // The lookup compares text exactly, so a signature with a space or a parameter name would not
    // be found.
    const int index = type.indexOfMethod(signature);
    if (index < 0) {
        qWarning("Game screen music: %s has no invokable %s", type.className(), signature);
        return;
    }
    // A direct call finishes before this returns, while the caller's local that the argument
    // points to still exists.
    type.method(index).invoke(player_.data(), Qt::DirectConnection, argument);
}

} // namespace quorvane
