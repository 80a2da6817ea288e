// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundEffectCache.h"

#include <QFile>

namespace quorvane {

SoundEffectCache::SoundEffectCache(QObject* parent)
    : SoundEffectCache(&SoundEffectCache::resourceUrl, parent)
{
}

SoundEffectCache::SoundEffectCache(SoundLocator locate, QObject* parent)
    : QObject(parent)
    , locate_(std::move(locate))
{
}

SoundEffectCache::~SoundEffectCache()
{
    // A player still opening its file must outlive the cache until it is open.
    for (SoundEffectPlayer* player : std::as_const(players_)) {
        player->setParent(nullptr);
        player->release();
    }
}

void SoundEffectCache::play(const QString& name)
{
    if (SoundEffectPlayer* cached = players_.value(name)) {
        cached->playFromStart();
        return;
    }
    const QUrl source = locate_(name);
    if (source.isEmpty())
        return;

    auto* effect = new SoundEffectPlayer(source, this);
    // Decoding runs in the background; a file that turns out to be no sound
    // reports an error later, and only then can it be forgotten.
    connect(effect, &SoundEffectPlayer::failed, this, [this, name, effect] { forgetFailedPlayer(name, effect); });
    players_.insert(name, effect);
    effect->playFromStart();
}

SoundEffectPlayer* SoundEffectCache::player(const QString& name) const
{
    return players_.value(name);
}

QUrl SoundEffectCache::resourceUrl(const QString& name)
{
    const QString path = QLatin1Char('/') + name + QStringLiteral(".wav");
    if (name.isEmpty() || !QFile::exists(QLatin1Char(':') + path))
        return {};
    return QUrl(QStringLiteral("qrc:") + path);
}

void SoundEffectCache::forgetFailedPlayer(const QString& name, SoundEffectPlayer* effect)
{
    if (players_.value(name) == effect)
        players_.remove(name);
    effect->release();
}

} // namespace quorvane
