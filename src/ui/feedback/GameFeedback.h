// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HapticEvent.h"
#include "HapticPerformer.h"
#include "SoundEffectCache.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// Where the GameHaptic and GameSound triggers send their feedback: one per QML
// engine, so the game's one engine has one sound cache for its whole life.
// Haptics go to a performer that does nothing until one is installed.
class GameFeedback : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit GameFeedback(QObject* parent = nullptr);

    // Not owned; it must outlive its use here. Null puts the silent one back.
    void setHapticPerformer(HapticPerformer* performer);
    SoundEffectCache& soundEffects() { return soundEffects_; }

    Q_INVOKABLE void performHaptic(quorvane::haptics::HapticEvent event);
    Q_INVOKABLE void playSound(const QString& name);

private:
    SilentHapticPerformer silentPerformer_;
    HapticPerformer* hapticPerformer_ = &silentPerformer_;
    SoundEffectCache soundEffects_;
};

} // namespace quorvane
