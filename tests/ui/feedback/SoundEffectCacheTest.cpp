// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/feedback/SoundEffectCache.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>

namespace quorvane {

class SoundEffectCacheTest : public QObject {
    Q_OBJECT

private slots:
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
        QSoundEffect* player = cache.player(name);
        QVERIFY(player);
        QTRY_COMPARE(player->status(), QSoundEffect::Ready);
    }

    void playingAgainReusesThePlayer()
    {
        SoundEffectCache cache;
        cache.play(QStringLiteral("sound/pop"));
        QSoundEffect* first = cache.player(QStringLiteral("sound/pop"));
        cache.play(QStringLiteral("sound/pop"));
        QCOMPARE(cache.player(QStringLiteral("sound/pop")), first);
        QCOMPARE(cache.size(), 1);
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
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Error decoding source")));
        cache.play(QStringLiteral("sound/broken"));
        // Decoding runs on a thread of its own and may take long on a busy
        // machine: wait for the failed player to go; the limit only guards
        // against a hang.
        const QPointer<QSoundEffect> failed = cache.player(QStringLiteral("sound/broken"));
        QVERIFY(failed);
        QSignalSpy gone(failed.data(), &QObject::destroyed);
        QVERIFY(gone.wait(300000));
        QCOMPARE(cache.size(), 0);
        cache.play(QStringLiteral("sound/broken"));
        QCOMPARE(lookups, 2);
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::SoundEffectCacheTest)
#include "SoundEffectCacheTest.moc"
