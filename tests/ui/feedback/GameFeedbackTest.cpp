// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/feedback/GameFeedback.h"

#include "support/ProcessEndingMain.h"
#include "support/RecordingHapticPerformer.h"
#include "support/SoundOutputForTests.h"
#include "support/UiModule.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

// Runs the feedback types inside small QML scenes and checks what reaches the haptic performer and
// the sound cache. Each test gets a new engine and that engine's GameFeedback, loads a scene whose
// feedback objects are bound to counters, then raises the counters and runs the event loop so the
// reactions happen. A recorder stands in as haptic performer, and sounds are read back from the
// cache. The pattern enum is declared as a metatype because a test data column carries it.
Q_DECLARE_METATYPE(quorvane::HapticPattern)

namespace quorvane {

class GameFeedbackTest : public QObject {
    Q_OBJECT

private slots:
    // A failure here makes Qt Test skip the test functions.
    void initTestCase()
    {
        QVERIFY(testing::openSoundOutputForTests());
    }

    // Runs before every data row too, so a cache size checked in a test counts that test's players
    // alone.
    void init()
    {
        engine_ = std::make_unique<QQmlEngine>();
        testing::useUiModule(*engine_);
        feedback_ = testing::gameFeedback(*engine_);
        QVERIFY(feedback_);
        feedback_->setHapticPerformer(&recorder_);
        // The recorder outlives the engines, so patterns of an earlier row would otherwise still
        // be in it.
        recorder_.clear();
    }

    void cleanup()
    {
        // Objects created by an engine must go before the engine does.
        scene_.reset();
        engine_.reset();
    }

    // The counter starts at 3, then goes 0, 1, 2, 0, one value per turn.
    void hapticTicksForTheRisesOfItsCounterOnly_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<HapticPattern>("pattern");
        QTest::newRow("connect") << QStringLiteral("SnapConnect") << HapticPattern::Alignment;
        QTest::newRow("disconnect") << QStringLiteral("SnapDisconnect") << HapticPattern::Alignment;
        QTest::newRow("button") << QStringLiteral("ButtonTap") << HapticPattern::Alignment;
        QTest::newRow("undo or redo") << QStringLiteral("UndoRedo") << HapticPattern::Alignment;
        QTest::newRow("level complete") << QStringLiteral("LevelComplete") << HapticPattern::LevelChange;
        QTest::newRow("error") << QStringLiteral("Error") << HapticPattern::Generic;
    }

    void hapticTicksForTheRisesOfItsCounterOnly()
    {
        QFETCH(QString, event);
        QFETCH(HapticPattern, pattern);
        QVERIFY(load(QStringLiteral("property int counter: 3\n"
                                    "property GameHaptic haptic: GameHaptic { event: HapticEvent.%1; trigger: counter }")
                         .arg(event)));
        // Each value gets its own pass of the event loop. From 3, the drop to 0 is silent, 1 and 2
        // tick, and the last 0 is silent again, which leaves two patterns.
        for (int value : {0, 1, 2, 0}) {
            scene_->setProperty("counter", value);
            QCoreApplication::processEvents();
        }
        QCOMPARE(recorder_.patterns(), QList<HapticPattern>({pattern, pattern}));
    }

    void soundsOfOneNameShareOnePlayer()
    {
        QVERIFY(load(QStringLiteral(
            "property int connects: 0\n"
            "property int snaps: 0\n"
            "property GameSound first: GameSound { name: \"sound/snap\"; trigger: connects }\n"
            "property GameSound second: GameSound { name: \"sound/snap\"; trigger: snaps }")));
        // The two sounds have separate counters, so each can be triggered alone; the second must
        // find the player the first one left.
        SoundEffectCache& sounds = feedback_->soundEffects();
        scene_->setProperty("connects", 1);
        QCoreApplication::processEvents();
        SoundEffectPlayer* player = sounds.player(QStringLiteral("sound/snap"));
        QVERIFY(player);
        QCOMPARE(player->source(), QUrl(QStringLiteral("qrc:/sound/snap.wav")));
        scene_->setProperty("snaps", 1);
        QCoreApplication::processEvents();
        QCOMPARE(sounds.player(QStringLiteral("sound/snap")), player);
        QCOMPARE(sounds.size(), 1);
    }

    void soundWithoutFileStaysSilent()
    {
        QVERIFY(load(QStringLiteral("property int counter: 0\n"
                                    "property GameSound sound: GameSound { name: \"sound/missing\"; trigger: counter }")));
        scene_->setProperty("counter", 1);
        QCoreApplication::processEvents();
        // The failed lookup leaves no entry behind.
        QCOMPARE(feedback_->soundEffects().size(), 0);
    }

private:
    // Wraps the members in a QtObject, which has no default property, so child objects have to be
    // held in properties. The root replaces the previous scene, and false means the QML did not
    // load, with its errors printed.
    bool load(const QString& members)
    {
        QQmlComponent component(engine_.get());
        component.setData(QStringLiteral("import QtQml\nimport Quorvane.UI\nQtObject {\n%1\n}").arg(members).toUtf8(), QUrl());
        scene_.reset(component.create());
        if (!scene_)
            qWarning().noquote() << component.errorString();
        return scene_ != nullptr;
    }

    testing::RecordingHapticPerformer recorder_;
    std::unique_ptr<QQmlEngine> engine_;
    // Not owned; it belongs to the engine and is fetched anew in init().
    GameFeedback* feedback_ = nullptr;
    std::unique_ptr<QObject> scene_;
};

} // namespace quorvane

QUORVANE_TEST_MAIN_ENDING_PROCESS(QCoreApplication, quorvane::GameFeedbackTest)
#include "GameFeedbackTest.moc"
