// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/feedback/AudioOutputGate.h"

#include "support/WaitBound.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTest>

#include <condition_variable>
#include <mutex>

namespace quorvane {
namespace {

using Outcome = AudioOutputCheck::Outcome;

// A sound output that answers at once with a given outcome.
class AnsweringCheck final : public AudioOutputCheck {
public:
    explicit AnsweringCheck(Outcome outcome) : outcome_(outcome) {}
    Outcome open() override { return outcome_; }

private:
    Outcome outcome_;
};

// A sound output that does not answer until the test lets it, as JACK's
// client does not on a registry left locked: it then finds a device.
class StalledCheck final : public AudioOutputCheck {
public:
    Outcome open() override
    {
        std::unique_lock lock(mutex_);
        ++started_;
        answered_.wait(lock, [this] { return released_; });
        return Outcome::Device;
    }
    void release()
    {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        answered_.notify_all();
    }
    int started()
    {
        const std::lock_guard lock(mutex_);
        return started_;
    }

private:
    std::mutex mutex_;
    std::condition_variable answered_;
    int started_ = 0;
    bool released_ = false;
};

// What a gate answered one request, and whether it did inside the call.
struct Answer {
    int count = 0;
    bool open = false;
    bool insideTheCall = false;
    bool asking = false;
};

void ask(AudioOutputGate& gate, QObject& context, Answer& answer)
{
    answer.asking = true;
    gate.ask(&context, [&answer](bool open) {
        ++answer.count;
        answer.open = open;
        answer.insideTheCall = answer.asking;
    });
    answer.asking = false;
}

} // namespace

class AudioOutputGateTest : public QObject {
    Q_OBJECT

private slots:
    // A device lets sound play; the silent stand-in alone only when told.
    // The first answer waits for the check; once the output is known to
    // open, the next request is answered at once.
    void theCheckDecides_data()
    {
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<bool>("playsWithoutDevice");
        QTest::addColumn<bool>("open");
        QTest::newRow("device") << Outcome::Device << false << true;
        QTest::newRow("stand-in only") << Outcome::StandInOnly << false << false;
        QTest::newRow("stand-in only, played into") << Outcome::StandInOnly << true << true;
    }

    void theCheckDecides()
    {
        QFETCH(Outcome, outcome);
        QFETCH(bool, playsWithoutDevice);
        QFETCH(bool, open);
        AudioOutputGate gate(std::make_shared<AnsweringCheck>(outcome));
        gate.setAnswerBound(testing::waitMilliseconds());
        gate.setPlaysWithoutDevice(playsWithoutDevice);
        QObject context;
        QSignalSpy settled(&gate, &AudioOutputGate::settled);
        Answer first;
        ask(gate, context, first);
        QCOMPARE(first.count, 0);
        QVERIFY(testing::waitForSignal(settled, "the first check's answer"));
        QCOMPARE(first.count, 1);
        QCOMPARE(first.open, open);

        Answer second;
        ask(gate, context, second);
        QCOMPARE(second.insideTheCall, open);
        if (!open)
            QUORVANE_TRY_COMPARE(second.count, 1);
        QCOMPARE(second.open, open);
    }

    // An output that never answers: every request is turned down, the first
    // once its time is up, the later ones at once and without another check
    // left waiting; the console hears of it once. When it does answer after
    // all, the next request plays.
    void anOutputThatNeverAnswersLeavesTheGameSilent()
    {
        auto stalled = std::make_shared<StalledCheck>();
        AudioOutputGate gate(stalled);
        gate.setAnswerBound(50);
        QObject context;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^AudioOutputGate: .*without sound")));
        Answer first;
        ask(gate, context, first);
        QUORVANE_TRY_COMPARE(first.count, 1);
        QVERIFY(!first.open);
        QVERIFY(gate.isStalled());

        for (int request = 0; request < 3; ++request) {
            Answer later;
            ask(gate, context, later);
            QVERIFY(!later.insideTheCall);
            QUORVANE_TRY_COMPARE(later.count, 1);
            QVERIFY(!later.open);
        }
        QCOMPARE(stalled->started(), 1);

        stalled->release();
        QUORVANE_TRY_VERIFY(!gate.isStalled());
        Answer afterwards;
        ask(gate, context, afterwards);
        QVERIFY(afterwards.insideTheCall);
        QVERIFY(afterwards.open);
    }

    // A player gone before the answer hears nothing.
    void anAnswerForAContextGoneIsDropped()
    {
        AudioOutputGate gate(std::make_shared<AnsweringCheck>(Outcome::Device));
        gate.setAnswerBound(testing::waitMilliseconds());
        QSignalSpy settled(&gate, &AudioOutputGate::settled);
        int answers = 0;
        {
            QObject context;
            gate.ask(&context, [&answers](bool) { ++answers; });
        }
        QVERIFY(testing::waitForSignal(settled, "the check's answer"));
        QCOMPARE(answers, 0);
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::AudioOutputGateTest)
#include "AudioOutputGateTest.moc"
