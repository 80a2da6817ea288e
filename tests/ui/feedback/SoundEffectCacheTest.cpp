// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/feedback/SoundEffectCache.h"

#include "support/ProcessEndingMain.h"
#include "support/SoundOutputForTests.h"
#include "support/WaitBound.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace quorvane {

class SoundEffectCacheTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(testing::openSoundOutputForTests());
    }

    void shippedSoundsDecode_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"sound/snap", "sound/pop", "sound/low_hit", "sound/chapter1_sting"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void shippedSoundsDecode()
    {
        QFETCH(QString, name);
        SoundEffectCache cache;
        cache.play(name);
        SoundEffectPlayer* player = cache.player(name);
        QVERIFY(player);
        QUORVANE_TRY_VERIFY(player->isLoaded());
    }

    // Played again while it still plays, a sound restarts in the same player.
    void playingAgainReusesThePlayer()
    {
        SoundEffectCache cache;
        cache.play(QStringLiteral("sound/chapter1_sting"));
        SoundEffectPlayer* first = cache.player(QStringLiteral("sound/chapter1_sting"));
        QVERIFY(first);
        QUORVANE_TRY_VERIFY(first->isPlaying());
        cache.play(QStringLiteral("sound/chapter1_sting"));
        QCOMPARE(cache.player(QStringLiteral("sound/chapter1_sting")), first);
        QVERIFY(first->isPlaying());
        QCOMPARE(cache.size(), 1);
    }

    // The game's feedback object goes with its engine, maybe while a sound
    // it just started is still opening: destroying that player then crashes
    // the media backend, so it outlives the cache until its file is open,
    // and goes then.
    void playersOutliveTheCacheOnlyUntilTheirFileIsOpen()
    {
        QPointer<SoundEffectPlayer> player;
        {
            SoundEffectCache cache;
            cache.play(QStringLiteral("sound/snap"));
            player = cache.player(QStringLiteral("sound/snap"));
            QVERIFY(player);
            // The backend reports the file open through the event loop, which
            // has not run since: the player is still opening it.
            QVERIFY(!player->isLoaded());
        }
        // Every deletion already asked for happens now; the player's must not be among them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(player, "a player still opening its file was destroyed with its cache");
        QUORVANE_TRY_VERIFY(player.isNull());
    }

    void soundWithoutFileLeavesNoEntryAndIsLookedUpAgain()
    {
        int lookups = 0;
        SoundEffectCache cache([&](const QString& name) {
            ++lookups;
            return SoundEffectCache::resourceUrl(name);
        });
        cache.play(QStringLiteral("sound/none"));
        cache.play(QStringLiteral("sound/none"));
        QCOMPARE(cache.size(), 0);
        QCOMPARE(lookups, 2);
    }

    void undecodableSoundIsDroppedAndRetried()
    {
        QTemporaryDir directory;
        QVERIFY(directory.isValid());
        QFile broken(directory.filePath(QStringLiteral("broken.wav")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("this is no sound");
        broken.close();

        int lookups = 0;
        SoundEffectCache cache([&](const QString&) {
            ++lookups;
            return QUrl::fromLocalFile(broken.fileName());
        });
        cache.play(QStringLiteral("sound/broken"));
        // Decoding runs on a thread of its own and may take long on a busy
        // machine: wait for the failed player to go.
        const QPointer<SoundEffectPlayer> failed = cache.player(QStringLiteral("sound/broken"));
        QVERIFY(failed);
        QSignalSpy gone(failed.data(), &QObject::destroyed);
        QVERIFY(testing::waitForSignal(gone, "the failed sound's player to go"));
        QCOMPARE(cache.size(), 0);
        cache.play(QStringLiteral("sound/broken"));
        QCOMPARE(lookups, 2);
    }
};

} // namespace quorvane

QUORVANE_TEST_MAIN_ENDING_PROCESS(QCoreApplication, quorvane::SoundEffectCacheTest)
#include "SoundEffectCacheTest.moc"
