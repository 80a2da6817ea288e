// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/feedback/CounterTrigger.h"

#include "support/UiModule.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace quorvane {

using Turns = QList<QList<int>>;

// Checks when a CounterTrigger created from QML emits fired: once for a turn of the event loop
// that leaves the counter changed and at one or more. create() builds the object with an initial
// value, a spy is attached, and the tests then write the counter and run the event loop by hand,
// since the reaction comes only there.
class CounterTriggerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::useUiModule(engine_); }

    // Each turn is the writes made between two passes of the event loop.
    void firesForChangesToOneOrMore_data()
    {
        // Only the value at the end of a turn counts, compared with the one before it. From 3, the
        // turns 0, 1, 2, 0 fire for 1 and 2; from 0, the single turn 1, 2, 3 is one change to 3
        // and fires once.
        QTest::addColumn<int>("initial");
        QTest::addColumn<Turns>("turns");
        QTest::addColumn<int>("fires");
        QTest::newRow("initial value never fires") << 3 << Turns{{0}, {1}, {2}, {0}} << 2;
        QTest::newRow("every rise from zero fires") << 0 << Turns{{1}, {2}, {3}} << 3;
        QTest::newRow("reset to zero is silent") << 2 << Turns{{0}} << 0;
        QTest::newRow("negative values are silent") << 0 << Turns{{-1}, {-2}} << 0;
        QTest::newRow("equal write is no change") << 4 << Turns{{4}} << 0;
        QTest::newRow("change undone within a turn is no change") << 1 << Turns{{0, 1}} << 0;
        QTest::newRow("rises within one turn fire once") << 0 << Turns{{1, 2, 3}} << 1;
        QTest::newRow("rise then reset within a turn is silent") << 0 << Turns{{1, 0}} << 0;
    }

    void firesForChangesToOneOrMore()
    {
        QFETCH(int, initial);
        QFETCH(Turns, turns);
        QFETCH(int, fires);
        auto trigger = create(initial);
        QVERIFY(trigger);
        QSignalSpy fired(trigger.get(), &CounterTrigger::fired);
        // The spy is already listening, so a signal fired for the initial value would be counted
        // here.
        QCoreApplication::processEvents();
        for (const QList<int>& writes : turns) {
            for (int value : writes)
                trigger->setTrigger(value);
            // Ends the turn; without it the writes of separate turns would merge into one.
            QCoreApplication::processEvents();
        }
        QCOMPARE(fired.count(), fires);
    }

    void reactsOnTheNextTurnNotInsideTheWrite()
    {
        auto trigger = create(0);
        QVERIFY(trigger);
        QSignalSpy fired(trigger.get(), &CounterTrigger::fired);
        trigger->setTrigger(1);
        QCOMPARE(fired.count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(fired.count(), 1);
    }

private:
    // Returns null after printing the QML errors when the component cannot be created, so callers
    // verify the result first. The caller owns the trigger.
    std::unique_ptr<CounterTrigger> create(int initial)
    {
        QQmlComponent component(&engine_);
        component.setData(QStringLiteral("import Quorvane.UI\nCounterTrigger { trigger: %1 }").arg(initial).toUtf8(), QUrl());
        std::unique_ptr<QObject> object(component.create());
        if (!object)
            qWarning().noquote() << component.errorString();
        return std::unique_ptr<CounterTrigger>(qobject_cast<CounterTrigger*>(object.release()));
    }

    // Outlives the triggers, which are locals of the test functions.
    QQmlEngine engine_;
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::CounterTriggerTest)
#include "CounterTriggerTest.moc"
