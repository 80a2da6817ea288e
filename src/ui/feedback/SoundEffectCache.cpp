// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundEffectCache.h"

#include <QFile>
#include <QSoundEffect>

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

void SoundEffectCache::play(const QString& name)
{
    if (QSoundEffect* cached = players_.value(name)) {
        cached->stop();
        cached->play();
        return;
    }
    const QUrl source = locate_(name);
    if (source.isEmpty())
        return;

    auto* effect = new QSoundEffect(this);
    // Decoding runs in the background; a file that turns out to be no sound
    // reports an error later, and only then can it be forgotten.
    connect(effect, &QSoundEffect::statusChanged, this, [this, name, effect] {
        if (effect->status() == QSoundEffect::Error)
            forgetFailedPlayer(name, effect);
    });
    effect->setSource(source);
    players_.insert(name, effect);
    effect->play();
}

QSoundEffect* SoundEffectCache::player(const QString& name) const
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

void SoundEffectCache::forgetFailedPlayer(const QString& name, QSoundEffect* effect)
{
    if (players_.value(name) == effect)
        players_.remove(name);
    effect->deleteLater();
}

} // namespace quorvane
