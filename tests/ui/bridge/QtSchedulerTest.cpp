// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bridge/QtScheduler.h"
#include "support/WaitBound.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <chrono>
#include <memory>

namespace quorvane {

using namespace std::chrono_literals;
using Delays = QList<int>; // milliseconds; 0 and less mean post()

// Checks that the scheduler defers tasks, keeps their order and drops what is pending when it is
// destroyed. Tasks capture locals by reference, so each test waits for its tasks or destroys their
// scheduler before it returns.
class QtSchedulerTest : public QObject {
    Q_OBJECT

private slots:
    void runsNothingInsideThePostCall()
    {
        QtScheduler scheduler;
        bool ran = false;
        scheduler.post([&] { ran = true; });
        // Both tasks set the same flag, so the check below catches either of them running inside
        // its call.
        scheduler.postDelayed(-1ms, [&] { ran = true; });
        QVERIFY(!ran);
        QUORVANE_TRY_VERIFY(ran);
    }

    // Each task appends its index; delayed tasks run in order of due time,
    // posted ones (zero or negative delay) in posting order.
    void runsTasksInOrder_data()
    {
        QTest::addColumn<Delays>("delays");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("posts in posting order") << Delays{0, 0, 0} << QStringList{"0", "1", "2"};
        // Sorting by the raw delays -5, 0, -1 would give 0, 2, 1. Expecting 0, 1, 2 shows that
        // negative delays are not ranked among themselves.
        QTest::newRow("a negative delay counts as none") << Delays{-5, 0, -1} << QStringList{"0", "1", "2"};
        QTest::newRow("delays in due order") << Delays{30, 10, 20} << QStringList{"1", "2", "0"};
    }

    void runsTasksInOrder()
    {
        QFETCH(Delays, delays);
        QFETCH(QStringList, order);
        QtScheduler scheduler;
        QStringList ran;
        // The index is captured by value because it changes with the loop, while the list is
        // shared by reference.
        for (int index = 0; index < delays.size(); ++index)
            scheduler.postDelayed(std::chrono::milliseconds(delays[index]),
                                  [&ran, index] { ran.append(QString::number(index)); });
        // Waits for the number of tasks first, so a wrong order fails in the comparison below and
        // not as a timeout.
        QUORVANE_TRY_COMPARE(ran.size(), order.size());
        QCOMPARE(ran, order);
    }

    void aTaskPostedByATaskRunsAfterThoseAlreadyQueued()
    {
        QtScheduler scheduler;
        QStringList ran;
        scheduler.post([&] {
            ran.append("first");
            // Queued while "first" is running, when "second" is already waiting, so it has to come
            // third.
            scheduler.post([&] { ran.append("posted by first"); });
        });
        scheduler.post([&] { ran.append("second"); });
        QUORVANE_TRY_COMPARE(ran.size(), 3);
        QCOMPARE(ran, (QStringList{"first", "second", "posted by first"}));
    }

    void dropsPendingTasksWhenDestroyed()
    {
        auto scheduler = std::make_unique<QtScheduler>();
        int dropped = 0;
        scheduler->post([&] { ++dropped; });
        scheduler->postDelayed(1ms, [&] { ++dropped; });
        // The event loop has not run since the two calls above, so both tasks are still pending
        // here.
        scheduler.reset();

        // A later task on a live scheduler: had the dropped ones survived,
        // both would have run before it.
        QtScheduler witness;
        bool witnessRan = false;
        witness.postDelayed(5ms, [&] { witnessRan = true; });
        QUORVANE_TRY_VERIFY(witnessRan);
        QCOMPARE(dropped, 0);
    }

    void aTaskMayDestroyItsScheduler_data()
    {
        // Delay 0 takes the posting path and delay 1 the timed one, so destruction from inside a
        // task is tested for both.
        QTest::addColumn<int>("delay");
        QTest::newRow("posted") << 0;
        QTest::newRow("delayed") << 1;
    }

    void aTaskMayDestroyItsScheduler()
    {
        QFETCH(int, delay);
        auto scheduler = std::make_unique<QtScheduler>();
        bool destroyed = false;
        int later = 0;
        scheduler->postDelayed(std::chrono::milliseconds(delay), [&] {
            // The next line still uses the task's captures, so the running task has to outlive the
            // scheduler that started it.
            scheduler.reset();
            destroyed = true;
        });
        // One task is due together with the destroying task but queued behind it, the other 1 ms
        // later. Both are pending at the reset, and neither may run.
        scheduler->postDelayed(std::chrono::milliseconds(delay), [&] { ++later; });
        scheduler->postDelayed(std::chrono::milliseconds(delay + 1), [&] { ++later; });
        QUORVANE_TRY_VERIFY(destroyed);

        QtScheduler witness;
        bool witnessRan = false;
        // Five milliseconds is more than the longest delay above, which is 2 ms, so a surviving
        // task would be counted before the witness runs.
        witness.postDelayed(5ms, [&] { witnessRan = true; });
        QUORVANE_TRY_VERIFY(witnessRan);
        QCOMPARE(later, 0);
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::QtSchedulerTest)
#include "QtSchedulerTest.moc"
