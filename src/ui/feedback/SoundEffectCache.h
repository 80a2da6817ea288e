// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

#include "SoundEffectPlayer.h"

namespace quorvane {

// Short sounds by name ("sound/snap"), one player per name, kept for the
// life of the cache: a sound is decoded once and later plays only rewind.
// Playing a sound that is still playing restarts it instead of layering a
// second copy. A name without a sound file plays nothing and leaves no entry;
// a file that fails to decode is dropped again, so the next play retries.
class SoundEffectCache : public QObject {
    Q_OBJECT

public:
    // Finds the audio file of a sound name; an empty URL when there is none.
    using SoundLocator = std::function<QUrl(const QString& name)>;

    // Looks sounds up among the game's resources (resourceUrl).
    explicit SoundEffectCache(QObject* parent = nullptr);
    explicit SoundEffectCache(SoundLocator locate, QObject* parent = nullptr);
    ~SoundEffectCache() override;

    void play(const QString& name);

    // The player kept for a name, or null.
    SoundEffectPlayer* player(const QString& name) const;
    qsizetype size() const { return players_.size(); }

    // "sound/snap" is the resource ":/sound/snap.wav"; empty when it does not exist.
    static QUrl resourceUrl(const QString& name);

private:
    void forgetFailedPlayer(const QString& name, SoundEffectPlayer* effect);

    SoundLocator locate_;
    QHash<QString, SoundEffectPlayer*> players_; // owned; released as the cache goes
};

} // namespace quorvane
