// SPDX-License-Identifier: GPL-3.0-or-later
// The watch over a plain window: what reaches it before the window sees the
// event, and that it is reached once per arming.
#include "ui/canvas/NextInputWatch.h"
#include "support/WaitBound.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <functional>

namespace quorvane {

namespace {

// Counts, as each event comes, how often the watch had been reached by then.
class RecordingWindow : public QWindow {
public:
    // Empty while the window is being shown, so the events of showing it are not recorded and
    // cannot pass for the one a row sends.
    std::function<int()> reachedSoFar;
    QList<std::pair<QEvent::Type, int>> seen;

protected:
    bool event(QEvent* event) override
    {
        if (reachedSoFar)
            seen.append({event->type(), reachedSoFar()});
        return QWindow::event(event);
    }
};

// A small window on screen, ready for input.
bool show(QWindow& window)
{
    window.resize(40, 40);
    window.show();
    return testing::waitForExposed(&window);
}

} // namespace

// One test checks the order of delivery, with a window that notes the signal count as each event
// arrives; the other checks the number of signals per arming.
class NextInputWatchTest : public QObject {
    Q_OBJECT

private slots:
    void anInputEventReachesItBeforeTheWindowHasIt_data()
    {
        QTest::addColumn<std::function<void(QWindow*)>>("send");
        QTest::addColumn<QEvent::Type>("type");
        QTest::addColumn<int>("reachedBefore");
        using Send = std::function<void(QWindow*)>;
        QTest::newRow("press") << Send([](QWindow* w) { QTest::mousePress(w, Qt::LeftButton, {}, {5, 5}); })
                               << QEvent::MouseButtonPress << 1;
        QTest::newRow("move") << Send([](QWindow* w) { QTest::mouseMove(w, {7, 7}); }) << QEvent::MouseMove << 1;
        QTest::newRow("key") << Send([](QWindow* w) { QTest::keyPress(w, Qt::Key_Escape); }) << QEvent::KeyPress
                             << 1;
        // Sent straight to the window with no turn of the event loop between, so the armed watch
        // must still stand at 0 when the update arrives.
        QTest::newRow("not input") << Send([](QWindow* w) {
            QEvent update(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(w, &update);
        }) << QEvent::UpdateRequest << 0;
    }

    void anInputEventReachesItBeforeTheWindowHasIt()
    {
        QFETCH(std::function<void(QWindow*)>, send);
        QFETCH(QEvent::Type, type);
        QFETCH(int, reachedBefore);
        RecordingWindow window;
        QVERIFY(show(window));
        NextInputWatch watch;
        watch.setWindow(&window);
        QSignalSpy reached(&watch, &NextInputWatch::reached);
        window.reachedSoFar = [&] { return int(reached.count()); };

        watch.arm();
        send(&window);

        // The first event of the row's type decides: for "press" the entry must be
        // MouseButtonPress with 1, so the signal had already come when the window got the press.
        const auto delivered = std::find_if(window.seen.begin(), window.seen.end(),
                                            [&](const auto& each) { return each.first == type; });
        QVERIFY(delivered != window.seen.end());
        QCOMPARE(delivered->second, reachedBefore);
    }

    // Armed with no input coming, the next turn reaches it; either way, once.
    void itIsReachedOncePerArming()
    {
        QWindow window;
        QVERIFY(show(window));
        NextInputWatch watch;
        watch.setWindow(&window);
        QSignalSpy reached(&watch, &NextInputWatch::reached);

        // Arming twice before anything happens counts as one arming. The click that follows finds
        // the watch spent, so neither its press nor its release adds to the 1.
        watch.arm();
        watch.arm();
        QUORVANE_TRY_COMPARE(reached.count(), 1);
        QTest::mouseClick(&window, Qt::LeftButton, {}, {5, 5});
        QCoreApplication::processEvents();
        QCOMPARE(reached.count(), 1);

        // Here the click comes first, so the count is 2 without waiting. The turn that passes
        // afterwards must not signal again for the same arming, and the last click comes unarmed.
        watch.arm();
        QTest::mouseClick(&window, Qt::LeftButton, {}, {6, 6});
        QCOMPARE(reached.count(), 2);
        QCoreApplication::processEvents();
        QTest::mouseClick(&window, Qt::LeftButton, {}, {7, 7});
        QCOMPARE(reached.count(), 2);
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::NextInputWatchTest)
#include "NextInputWatchTest.moc"
