// SPDX-License-Identifier: GPL-3.0-or-later
// A level's empty Result picture breathing in the game's real window, left
// alone: each step of the breathing's clock draws the window once. A
// software renderer pays for every frame of the whole window, so a second
// frame per step (as a layer over the moving picture asks for) doubles what
// an idle level costs. Screenshots go to <build>/screenshots/breathing.
#include "support/GameWindowRun.h"
#include "support/ProcessEndingMain.h"

#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

class PictureBreathingGameTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::GameWindowRun> game;

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        game = std::make_unique<testing::GameWindowRun>(QStringLiteral(QUORVANE_SCREENSHOT_DIR));
        QVERIFY(game->window());
        QVERIFY(QTest::qWaitForWindowExposed(game->window()));
        QVERIFY(game->openLevel("ch1-l02", 1));
        QVERIFY(game->waitUntilSettled("resultPicture"));
    }

    void eachStepOfTheBreathingDrawsOneFrame()
    {
        QObject* scene = game->find("resultPicture")->property("gameScene").value<QObject*>();
        QVERIFY(scene);
        bool breathes = false;
        QVERIFY(QMetaObject::invokeMethod(scene, "isAnimating", Q_RETURN_ARG(bool, breathes)));
        QVERIFY2(breathes, "nothing is placed, so the Result picture should breathe");

        QSignalSpy steps(scene, SIGNAL(breathingTimeChanged()));
        QSignalSpy frames(game->window(), &QQuickWindow::frameSwapped);
        // Counted from a step on, once what the opening set moving is still.
        QTRY_VERIFY_WITH_TIMEOUT(steps.count() >= 3, 30000);
        frames.clear();
        const int first = steps.count();
        QTRY_VERIFY_WITH_TIMEOUT(steps.count() >= first + 8, 60000);
        const int stepCount = steps.count() - first;
        // The step counted from may draw its frame after the count began, and
        // the last one's may be under way.
        QVERIFY2(frames.count() >= 1 && frames.count() <= stepCount + 2,
                 qPrintable(QStringLiteral("%1 frames over %2 steps").arg(frames.count()).arg(stepCount)));
        game->screenshot(QStringLiteral("breathing-empty-result"));
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::GameWindowRun::execAsReturningPlayer<quorvane::PictureBreathingGameTest>(argc, argv);
}

#include "PictureBreathingGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
