// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/game/GameScreenMusic.h"

#include <QObject>
#include <QPointer>

namespace quorvane {

// The game screen's music carried out by a QObject the owner hands in (the
// application's music player): its invokable startBackgroundMusic(),
// stopBackgroundMusic(), stopResultLayer() and scheduleResultLayer(int
// milliseconds). The interface module cannot name the application's player,
// so it calls them by name. Without an object, or once it is gone, the
// screen plays no music; an object that lacks a method gets a warning.
class GameScreenMusicObject final : public GameScreenMusic {
public:
    explicit GameScreenMusicObject(QObject* player);

    void startBackgroundMusic() override;
    void stopBackgroundMusic() override;
    void stopResultLayer() override;
    void scheduleResultLayer(Clock::Duration delay) override;

private:
    // signature: the normalized method signature, "scheduleResultLayer(int)".
    void call(const char* signature, QGenericArgument argument = QGenericArgument());

    QPointer<QObject> player_;
};

} // namespace quorvane
