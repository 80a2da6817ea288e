// SPDX-License-Identifier: GPL-3.0-or-later
// A press shows that it was taken in the first frame after it, before its
// work holds the interface thread, in the real game under Xvfb from a fresh
// home: Start, a chapter tab, Menu, a level's tile, "Save and leave" and
// "Leave without saving". Each click is followed to the first frame the
// window begins after it: that frame must show the press (the waiting sign,
// the button held, the tab lit, the question gone) and must have been begun
// before the press's work ran (the board made, the chapter chosen, the menu
// opened, the level made or left). Screenshots of those first frames go to
// <build>/screenshots/press-shown.
#include "RootNavigationAdapter.h"
#include "support/FirstLevelWorkspace.h"
#include "support/FreshHomeRun.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/SwappedFrames.h"
#include "support/WaitBound.h"
#include "ui/game/GameScreenAdapter.h"

#include <QDir>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using Screen = RootNavigationAdapter::Screen;
using testing::findShown;
using testing::isShown;

// What the first frame begun after a press showed, noted as it was begun:
// its animations advanced, just before the render thread takes its state.
class FirstFrameAfterPress : public QObject {
public:
    FirstFrameAfterPress(QQuickWindow& window, std::function<bool()> showsPress, std::function<bool()> workRan)
    {
        connect(&window, &QQuickWindow::afterAnimating, this, [=, this] {
            if (noted_)
                return;
            noted_ = true;
            showsPress_ = showsPress();
            workRan_ = workRan();
        }, Qt::DirectConnection);
    }

    bool noted() const { return noted_; }
    bool showsPress() const { return showsPress_; }
    bool workRan() const { return workRan_; }

private:
    bool noted_ = false;
    bool showsPress_ = false;
    bool workRan_ = false;
};

bool visibleUnder(QQuickItem* root, const char* name)
{
    const QQuickItem* item = testing::findMade(root, QString::fromLatin1(name));
    return item && item->isVisible();
}

class PressShownFirst : public testing::GamePhase {
    Q_OBJECT

    // Presses with the click, then checks the first frame begun after it,
    // keeping the frames swapped meanwhile as <name>-<n>.png.
    void checkFirstFrame(const QString& name, const std::function<void()>& click,
                         const std::function<bool()>& showsPress, const std::function<bool()>& workRan,
                         const char* shown, const char* work)
    {
        QVERIFY2(!workRan(), qPrintable(name + QStringLiteral(": the work was done before the press")));
        // The click is made once the window shows its latest change (a
        // press made before is dropped); the frames until then come before it.
        QVERIFY(game->waitUntilShown());
        testing::SwappedFrames film(*game->window());
        film.start();
        FirstFrameAfterPress first(*game->window(), showsPress, workRan);
        click();
        QUORVANE_TRY_VERIFY(first.noted());
        QUORVANE_TRY_VERIFY(workRan());
        film.stop();
        const QList<QImage> frames = film.frames();
        for (int each = 0; each < std::min<int>(frames.size(), 3); ++each)
            frames[each].save(QStringLiteral(QUORVANE_SCREENSHOT_DIR "/%1-%2.png").arg(name).arg(each));
        QVERIFY2(!first.workRan(),
                 qPrintable(QStringLiteral("%1: the first frame after the click was begun only once %2: nothing "
                                           "could show the press until then")
                                .arg(name, QString::fromLatin1(work))));
        QVERIFY2(first.showsPress(), qPrintable(QStringLiteral("%1: the first frame after the click did not show %2")
                                                    .arg(name, QString::fromLatin1(shown))));
    }

    bool waitingSignShown() const { return findShown(game->root(), QStringLiteral("waitingSign")) != nullptr; }

    QQuickItem* levels() const { return game->find("levels"); }

    bool menuOpen() const
    {
        const QQuickItem* layer = testing::findMade(game->root(), QStringLiteral("mainMenuLayer"));
        return layer && layer->property("shown").toBool();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(QStringLiteral(QUORVANE_SCREENSHOT_DIR)));
        QVERIFY(start(QStringLiteral(QUORVANE_SCREENSHOT_DIR)));
        QVERIFY(game->waitUntilSettled("startButton"));
    }

    void startShowsItsPressBeforeTheBoardIsMade()
    {
        QQuickItem* startButton = game->find("startButton");
        checkFirstFrame(
            QStringLiteral("start"), [&] { game->click(startButton); },
            [&] { return waitingSignShown() && visibleUnder(startButton, "glassButtonHeld"); },
            [&] { return game->navigation()->screen() != Screen::Loading; },
            "the waiting sign and the button held", "the board was made");
        QUORVANE_TRY_VERIFY(!waitingSignShown());
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
    }

    void aChapterTabShowsItsPressBeforeItsBoardIsMade()
    {
        QQuickItem* tab = game->find("chapterTab_2");
        QVERIFY(tab);
        checkFirstFrame(
            QStringLiteral("chapter-tab"), [&] { game->click(tab); },
            [&] { return visibleUnder(tab, "chapterTabTaken"); },
            [&] { return levels()->property("chosenChapter").toInt() == 2; }, "the tab lit",
            "the chapter was chosen");
        QVERIFY(game->waitUntilSettled("levelBoard_2"));
        QVERIFY(game->click("chapterTab_1"));
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        QUORVANE_TRY_VERIFY(!visibleUnder(game->find("chapterTab_1"), "chapterTabTaken"));
    }

    void menuShowsItsPressBeforeTheMenuOpens()
    {
        QVERIFY(game->waitUntilSettled("menuButton"));
        QQuickItem* menu = game->find("menuButton");
        checkFirstFrame(
            QStringLiteral("menu"), [&] { game->click(menu); }, [&] { return visibleUnder(menu, "glassButtonHeld"); },
            [&] { return menuOpen(); }, "the button held", "the menu was opened");
        QVERIFY(game->click("menuItem_close"));
        QUORVANE_TRY_VERIFY(!menuOpen());
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
    }

    void aTileShowsItsPressBeforeTheLevelIsMade()
    {
        checkFirstFrame(
            QStringLiteral("tile"), [&] { game->clickAt(game->slotCentre(1, 0)); },
            [&] { return waitingSignShown(); }, [&] { return game->navigation()->screen() == Screen::Playing; },
            "the waiting sign", "the level was made");
        QUORVANE_TRY_VERIFY(screen() && screen()->isPanelsVisible());
        QVERIFY(game->waitUntilSettled("canvasPanel"));
    }

    void anAnswerThatLeavesGoesBeforeTheLevelIsLeft_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("save and leave") << QStringLiteral("saveAndLeaveButton");
        QTest::newRow("leave without saving") << QStringLiteral("leaveWithoutSavingButton");
    }
    void anAnswerThatLeavesGoesBeforeTheLevelIsLeft()
    {
        QFETCH(QString, answer);
        if (game->navigation()->screen() != Screen::Playing) {
            QVERIFY(game->waitUntilSettled("levelBoard_1"));
            QVERIFY(game->openLevelFromBoard(1, 0));
            QUORVANE_TRY_VERIFY(screen() && screen()->isPanelsVisible());
        }
        // The level's tutorial opens on a first visit: read through.
        for (int page = 0; page < 10 && screen()->isTutorialActive(); ++page)
            QVERIFY(game->turnTutorialPage());
        QVERIFY(!screen()->isTutorialActive());
        const auto unfinished = testing::firstLevelOneColourAway(session());
        QVERIFY(unfinished);
        session().recordUndoCheckpoint();
        session().controller().setWorkspace(*unfinished);
        QVERIFY(game->waitUntilSettled("header"));
        game->click(findShown(game->find("header"), QStringLiteral("backButton")));
        QVERIFY(game->waitUntilSettled(answer));
        QQuickItem* button = game->find(answer);
        const QString name = answer == QLatin1String("saveAndLeaveButton") ? QStringLiteral("save-and-leave")
                                                                          : QStringLiteral("leave-without-saving");
        checkFirstFrame(
            name, [&] { game->click(button); },
            [&] {
                const QQuickItem* panel = testing::findMade(game->root(), QStringLiteral("leaveQuestionPanel"));
                return panel && !isShown(panel);
            },
            [&] { return game->navigation()->screen() != Screen::Playing; }, "the question gone", "the level was left");
        QCOMPARE(game->navigation()->screen(), Screen::LevelSelection);
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOnFreshHome<quorvane::PressShownFirst>(argc, argv);
}

#include "PressShownFirstGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
