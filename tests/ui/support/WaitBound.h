// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One bound for every wait in the tests: for a frame, a window, a signal or
// a state. A test waits on the event it expects, never on time; the bound
// only says when to give up on one that never comes. It is sized for a
// loaded two-core machine drawing with the software renderer, where the
// level board's first frame alone takes seconds, so a pass never comes near
// it. A slower machine raises it: QUORVANE_TEST_WAIT_SECONDS (60 by default),
// set before the test command configures, also scales ctest's limits.
//
//   QUORVANE_TRY_VERIFY(expr)               instead of QTRY_VERIFY
//   QUORVANE_TRY_VERIFY2(expr, message)     instead of QTRY_VERIFY2
//   QUORVANE_TRY_COMPARE(actual, expected)  instead of QTRY_COMPARE
//   testing::waitFor(condition, "what")     instead of QTest::qWaitFor
//   testing::waitForSignal(spy, "what")     instead of QSignalSpy::wait
//   testing::waitForExposed(window)         instead of QTest::qWaitForWindowExposed
//   testing::phaseWaitMilliseconds()        for a child process that runs a
//                                           phase of a test, waits and all
//   QML tests: TestWait.milliseconds (import Quorvane.Testing) as the
//   timeout of tryCompare, tryVerify and SignalSpy.wait.
//
// On expiry each says what never came, so a red run names its cause.

#include <QByteArray>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <QtGui/qtestsupport_gui.h>
#include <QtDebug>

namespace quorvane::testing {

inline int waitSeconds()
{
    static const int seconds = [] {
        constexpr int fallback = 60;
        const QByteArray given = qgetenv("QUORVANE_TEST_WAIT_SECONDS");
        if (given.isEmpty())
            return fallback;
        bool ok = false;
        const int parsed = given.toInt(&ok);
        if (ok && parsed > 0)
            return parsed;
        qWarning("QUORVANE_TEST_WAIT_SECONDS=%s is not a whole number of seconds; waiting %d s",
                 given.constData(), fallback);
        return fallback;
    }();
    return seconds;
}

inline int waitMilliseconds()
{
    return waitSeconds() * 1000;
}

// A phase of a test run in a process of its own waits for several things
// in turn: its parent gives it a few bounds.
inline int phaseWaitMilliseconds()
{
    return 4 * waitMilliseconds();
}

// Logged when a wait gives up, before the check that fails on it.
inline void reportNeverCame(const char* what)
{
    qWarning("waited %d s (QUORVANE_TEST_WAIT_SECONDS) for %s, which never came", waitSeconds(), what);
}

// Spins the event loop until condition holds; false after the bound, or as
// soon as the running test has failed (as the QTRY_ macros do).
template <typename Condition>
bool waitFor(Condition condition, const char* what)
{
    bool failedMeanwhile = false;
    const bool came = QTest::qWaitFor(
        [&] {
            failedMeanwhile = QTest::runningTest() && QTest::currentTestFailed();
            return failedMeanwhile || bool(condition());
        },
        waitMilliseconds());
    if (came && !failedMeanwhile)
        return true;
    if (!failedMeanwhile)
        reportNeverCame(what);
    return false;
}

// True once the spy records a signal emitted after the call.
inline bool waitForSignal(QSignalSpy& spy, const char* what)
{
    if (spy.wait(waitMilliseconds()))
        return true;
    reportNeverCame(what);
    return false;
}

inline bool waitForExposed(QWindow* window)
{
    if (window && QTest::qWaitForWindowExposed(window, waitMilliseconds()))
        return true;
    reportNeverCame("the window to be shown on the display");
    return false;
}

} // namespace quorvane::testing

#define QUORVANE_TRY_VERIFY2(expr, message)                                                              \
    do {                                                                                                 \
        (void)::quorvane::testing::waitFor([&] { return bool(expr); }, "'" #expr "'");                   \
        QVERIFY2(expr, message);                                                                         \
    } while (false)

#define QUORVANE_TRY_VERIFY(expr) QUORVANE_TRY_VERIFY2(expr, "still false at the end of the wait")

#define QUORVANE_TRY_COMPARE(actual, expected)                                                           \
    do {                                                                                                 \
        (void)::quorvane::testing::waitFor([&] { return (actual) == (expected); },                       \
                                           "'" #actual "' to equal '" #expected "'");                    \
        QCOMPARE(actual, expected);                                                                      \
    } while (false)
