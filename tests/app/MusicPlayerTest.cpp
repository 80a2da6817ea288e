// SPDX-License-Identifier: GPL-3.0-or-later
#include "MusicPlayer.h"

#include "TemporarySettings.h"
#include "support/WaitPastTimers.h"
#include "support/WaitBound.h"

#include <QPointer>
#include <QTest>

namespace quorvane {

// Records what the player asks of a track; the test ends or breaks it.
class FakeMusicTrack final : public MusicTrack {
    Q_OBJECT

public:
    FakeMusicTrack(QString name, QObject* parent)
        : MusicTrack(parent)
        , name(std::move(name))
    {
    }

    void play() override { playing = true; }
    void stop() override { playing = false; }
    void rewind() override {}
    void setLooping(bool value) override { looping = value; }
    void setVolume(float value) override { volume = value; }
    // Only logs the request and leaves volume as it was, so a test can check the volume a track
    // started at separately from the fade asked of it.
    void fadeVolume(float target, int milliseconds) override { fades.append({target, milliseconds}); }

    void end()
    {
        // Cleared before the signal, so a slot that looks at the track during finished() already
        // sees it stopped.
        playing = false;
        emit finished();
    }
    void breakDown() { emit failed(); }

    QString name;
    bool playing = false;
    bool looping = false;
    // Differs from 0, so a test that reads 0.0f knows setVolume() was really called.
    float volume = -1;
    QList<QPair<float, int>> fades;
};

// Drives a real MusicPlayer over fake tracks that make no sound and never finish by themselves. A
// test moves things along by calling end() or breakDown() on a track, or by letting the event loop
// run.
class MusicPlayerTest : public QObject {
    Q_OBJECT

private:
    // A name in missing yields null and is not recorded, so the size of loaded_ counts successful
    // loads only. The returned function captures this, so a player holding it must not outlive the
    // test object.
    MusicPlayer::TrackLoader loader(QStringList missing = {})
    {
        return [this, missing](const QString& name, QObject* parent) -> MusicTrack* {
            if (missing.contains(name))
                return nullptr;
            auto* track = new FakeMusicTrack(name, parent);
            loaded_.append(track);
            return track;
        };
    }
    // Null when nothing was loaded, and also when the newest track has since been deleted.
    FakeMusicTrack* last() const { return loaded_.isEmpty() ? nullptr : loaded_.last().data(); }
    // The cast is unchecked; it holds because loader() creates no other kind of track.
    static FakeMusicTrack* fake(MusicTrack* track) { return static_cast<FakeMusicTrack*>(track); }

    testing::TemporarySettings settings_;
    // Entries turn null when their track is deleted but stay in the list, so its size still tells
    // how many tracks were loaded.
    QList<QPointer<FakeMusicTrack>> loaded_;

private slots:
    void initTestCase() { QVERIFY(settings_.isValid()); }
    void init()
    {
        // Qt Test runs init() before each test function, so a preference switched off in one does
        // not silence the next.
        testing::TemporarySettings::clear();
        loaded_.clear();
    }

    void preferenceDefaultsToOnAndSurvivesARestart()
    {
        {
            // The inner scope destroys this player before the second is built, which leaves the
            // stored setting as the only way the choice can carry over.
            MusicPlayer player(loader());
            QVERIFY(player.isMusicEnabled());
            player.startBackgroundMusic();
            QVERIFY(player.isPlaying());
            FakeMusicTrack* track = last();

            player.setMusicEnabled(false);
            QCOMPARE(QSettings().value(MusicPlayer::settingsKey).toBool(), false);
            // Checked before any wait, because track is a plain pointer and the waits below last
            // until the track is deleted.
            QCOMPARE(track->fades.last(), (QPair<float, int>{0.0f, 500}));
            QUORVANE_TRY_VERIFY(!player.isPlaying());
            QUORVANE_TRY_VERIFY(!loaded_.first()); // released after its fade
        }
        MusicPlayer restarted(loader());
        QVERIFY(!restarted.isMusicEnabled());
        restarted.startBackgroundMusic();
        QVERIFY(!restarted.isPlaying());
        // The one entry is the first player's track: the restarted player loaded nothing.
        QCOMPARE(loaded_.size(), 1);
    }

    void enablingWhilePlayingStartsTheTrackAfresh()
    {
        MusicPlayer player(loader());
        player.startBackgroundMusic();
        FakeMusicTrack* first = last();
        player.setMusicEnabled(true);
        FakeMusicTrack* second = last();
        QVERIFY(second != first);
        QVERIFY(!first || !first->playing);
        QCOMPARE(second->name, QStringLiteral("music/DozodavUvavove"));
        // The piece starts silent and is then asked to rise to 0.3 over 1000 ms; the fake does not
        // carry out the fade, so 0 remains readable here.
        QCOMPARE(second->volume, 0.0f);
        QCOMPARE(second->fades, (QList<QPair<float, int>>{{0.3f, 1000}}));
        QVERIFY(second->playing);
    }

    void piecesTakeTurnsAndAReplacedPieceStartsNothing()
    {
        MusicPlayer player(loader());
        player.startBackgroundMusic();
        FakeMusicTrack* first = last();
        first->end();
        QUORVANE_TRY_COMPARE(loaded_.size(), 2);
        QCOMPARE(last()->name, QStringLiteral("music/DozodavUvavove2"));
        QCOMPARE(last()->fades, (QList<QPair<float, int>>{{0.3f, 1000}}));
        last()->end();
        QUORVANE_TRY_COMPARE(loaded_.size(), 3);
        QCOMPARE(last()->name, QStringLiteral("music/DozodavUvavove"));

        FakeMusicTrack* replaced = last();
        player.startBackgroundMusic();
        replaced->end();
        // The end is handled on a later turn; a call queued after it runs after it.
        bool turnPassed = false;
        QMetaObject::invokeMethod(this, [&turnPassed] { turnPassed = true; }, Qt::QueuedConnection);
        QUORVANE_TRY_VERIFY(turnPassed);
        // Three pieces in turn plus the restart make four; a fifth would mean that the replaced
        // piece's end had started another.
        QCOMPARE(loaded_.size(), 4);
        QCOMPARE(player.currentTrackIndex(), 0);
    }

    void resultLayerCanBeCancelledBeforeItStarts()
    {
        MusicPlayer player(loader());
        // Even a delay of 0 needs a turn of the event loop, so the stop on the next line comes
        // first.
        player.scheduleResultLayer(0);
        player.stopResultLayer();
        QVERIFY(!player.isResultLayerScheduled());
        player.scheduleResultLayer(0);
        player.setMusicEnabled(false);
        QVERIFY(!player.isResultLayerScheduled());
        // Gives a timer that was left running the chance to fire; without this wait the checks
        // below would pass too early.
        QVERIFY(testing::waitPastTimers(0));
        QVERIFY(!player.resultLayerPlayer());
        QCOMPARE(loaded_.size(), 0);
    }

    void backgroundMusicFadesTheResultLayerOut()
    {
        MusicPlayer player(loader());
        player.scheduleResultLayer(0);
        QUORVANE_TRY_VERIFY(player.resultLayerPlayer());
        FakeMusicTrack* layer = fake(player.resultLayerPlayer());
        QVERIFY(layer->looping);
        QCOMPARE(layer->fades, (QList<QPair<float, int>>{{0.22f, 600}}));

        player.startBackgroundMusic();
        QCOMPARE(layer->fades.last(), (QPair<float, int>{0.0f, 400}));
        // The background piece was loaded after the layer, so last() is now that piece and
        // loaded_.first() is the layer.
        QCOMPARE(last()->fades, (QList<QPair<float, int>>{{0.3f, 1000}}));
        QUORVANE_TRY_VERIFY(!loaded_.first());
    }

    void musicRestartedDuringAFadeOutKeepsPlaying()
    {
        MusicPlayer player(loader());
        player.startBackgroundMusic();
        // Guarded, since the old track is deleted during the waits below and the test watches for
        // that.
        QPointer<FakeMusicTrack> old = last();
        player.stopBackgroundMusic();
        // Follows the stop with no event loop turn between, so the old track's fade-out is still
        // pending when the new piece starts.
        player.startBackgroundMusic();
        FakeMusicTrack* current = last();
        // Past the stop's clean-up, which must leave the new piece alone.
        QVERIFY(testing::waitPastTimers(MusicPlayer::backgroundFadeOutMilliseconds));
        QUORVANE_TRY_VERIFY(!old);
        QVERIFY(current->playing);
        QVERIFY(player.isPlaying());
        QCOMPARE(player.backgroundPlayer(), current);
    }

    void missingOrBrokenMusicStaysSilent()
    {
        MusicPlayer player(loader({QStringLiteral("music/chapter1_result_layer")}));
        player.scheduleResultLayer(0);
        QUORVANE_TRY_VERIFY(!player.isResultLayerScheduled());
        QVERIFY(!player.resultLayerPlayer());

        player.startBackgroundMusic();
        // The signal is delivered directly and the checks follow without a wait, so the player
        // must let go of the track while handling it.
        last()->breakDown();
        QVERIFY(!player.isPlaying());
        QVERIFY(!player.backgroundPlayer());
    }

    void shippedMusicExists_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"music/DozodavUvavove", "music/DozodavUvavove2", "music/chapter1_result_layer"})
            QTest::newRow(name) << QString::fromLatin1(name);
        QTest::newRow("unknown") << QStringLiteral("music/none");
    }

    void shippedMusicExists()
    {
        QFETCH(QString, name);
        std::unique_ptr<MusicTrack> track(MusicPlayer::loadResourceTrack(name, nullptr));
        // The expected result comes from the row's name: true for the three pieces, false for
        // music/none, which shows that the loader does report a missing track.
        QCOMPARE(bool(track), name != QStringLiteral("music/none"));
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::MusicPlayerTest)
#include "MusicPlayerTest.moc"
