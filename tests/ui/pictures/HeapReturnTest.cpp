// SPDX-License-Identifier: GPL-3.0-or-later
// The heap trim asked for once a screen has gone, in a real window under
// Xvfb: it comes after the window's next frames, and also for a window that
// draws none (hidden, or with nothing left to draw), which would otherwise
// hold every later request back for good.
#include "HeapReturn.h"

#include "support/WaitBound.h"

#include <QQuickWindow>
#include <QTest>

namespace quorvane {
namespace {

class HeapReturnTest : public QObject {
    Q_OBJECT

private slots:
    void theTrimComesWithOrWithoutFrames_data()
    {
        QTest::addColumn<bool>("windowShown");
        QTest::addRow("window drawing") << true;
        QTest::addRow("window drawing nothing") << false;
    }

    void theTrimComesWithOrWithoutFrames()
    {
        QFETCH(bool, windowShown);

        QQuickWindow window;
        window.resize(100, 100);
        if (windowShown) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        QUORVANE_TRY_VERIFY(!HeapReturn::pending());
        HeapReturn::afterFrames(&window);
        QVERIFY(HeapReturn::pending());
        QUORVANE_TRY_VERIFY(!HeapReturn::pending());
        // A later request is taken, not swallowed by the first.
        HeapReturn::afterFrames(&window);
        QVERIFY(HeapReturn::pending());
        QUORVANE_TRY_VERIFY(!HeapReturn::pending());
    }
};

} // namespace
} // namespace quorvane

QTEST_MAIN(quorvane::HeapReturnTest)
#include "HeapReturnTest.moc"
