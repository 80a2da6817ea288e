// SPDX-License-Identifier: GPL-3.0-or-later
// A long session in the game's real window under Xvfb, from a fresh home:
// the first level opened from its slot and left by Back, and the second
// chapter's tab and back, round after round, by clicks. What the game makes
// for a board or a level it shows must go once the player leaves it: the
// resident memory, after a warm-up, may not keep growing from round to
// round. Screenshots go to <build>/screenshots/session.
#include "RootNavigationAdapter.h"
#include "support/DataFolder.h"
#include "support/FreshHomeRun.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ResidentMemory.h"
#include "support/ShownItems.h"
#include "ui/game/GameScreenAdapter.h"

#pragma push_macro("emit")
#undef emit
#include "game/progress/TutorialProgressStore.h"
#pragma pop_macro("emit")
#include "support/WaitBound.h"

#include <QPointer>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>
#include <functional>
#include <vector>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using Screen = RootNavigationAdapter::Screen;

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

// Rounds before the memory is watched: caches the game fills once (shaders,
// pipelines, the boards of both chapters, the level's QML types) fill here.
constexpr int warmUpRounds = 3;
// Rounds watched. The growth over their second half is held against a bound.
constexpr int watchedRounds = 10;
// What the second half's five rounds may add in all. The level screen and
// the board are made once and kept, so a round makes no 3D view: the five
// rounds came to -1 to +2 MiB, the allocator's arenas moving between trims.
// A board made afresh on every return from a level (Qt Quick 3D 6.4 keeps a
// few MiB of draw data for every view made and let go) added 46 MiB.
constexpr double boundMiB = 20;

class LongSession : public testing::GamePhase {
    Q_OBJECT

    RootNavigationAdapter* navigation() const { return game->navigation(); }

    bool showsBoard(int chapter)
    {
        const QString board = QStringLiteral("levelBoard_%1").arg(chapter);
        return testing::waitFor(
                   [&] {
                       const QQuickItem* page = game->find(board);
                       return navigation()->screen() == Screen::LevelSelection
                           && navigation()->selectedChapter() == chapter && page
                           && std::abs(page->mapToScene(QPointF(0, 0)).x()) < 1;
                   },
                   qPrintable(QStringLiteral("chapter %1's board").arg(chapter)))
            && game->waitUntilSettled(board);
    }

    // The 3D views of the first visit's level screen, and whether every
    // later visit showed its level in those same views.
    QList<QPointer<QQuickItem>> firstVisitViews;
    bool viewsKept = true;

    // The first level opened from its slot, its panels in, and left by Back.
    bool visitFirstLevel()
    {
        if (!game->openLevelFromBoard(1, 0)
            || !testing::waitFor([&] { return navigation()->gameScreen() && navigation()->gameScreen()->isPanelsVisible(); },
                                 "the level's panels")
            || !game->waitUntilSettled("canvasPanel"))
            return false;
        const QList<QPointer<QQuickItem>> views = levelScreenViews();
        if (firstVisitViews.isEmpty())
            firstVisitViews = views;
        else if (views != firstVisitViews)
            viewsKept = false;
        game->click(testing::findShown(game->find("header"), QStringLiteral("backButton")));
        return showsBoard(1);
    }

    // The second chapter's tab and back to the first's.
    bool tabRoundTrip() { return game->click("chapterTab_2") && showsBoard(2) && game->click("chapterTab_1") && showsBoard(1); }

    bool round() { return visitFirstLevel() && tabRoundTrip(); }

    // Every 3D view inside the level screen, shown or not: Qt Quick 3D keeps
    // draw data for each one made and let go, whatever the heap does.
    QList<QPointer<QQuickItem>> levelScreenViews() const
    {
        QList<QPointer<QQuickItem>> views;
        const auto* loader = game->window()->findChild<QQuickItem*>(QStringLiteral("gameShellLoader"));
        const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            for (QQuickItem* child : item->childItems()) {
                if (child->inherits("QQuick3DViewport"))
                    views.append(child);
                visit(child);
            }
        };
        if (QQuickItem* shell = loader ? loader->property("item").value<QQuickItem*>() : nullptr)
            visit(shell);
        return views;
    }

private slots:
    void cleanup()
    {
        if (QTest::currentTestFailed() && game && game->window())
            game->screenshot(QStringLiteral("failed-") + QString::fromLatin1(QTest::currentTestFunction()));
    }

    void initTestCase()
    {
        // The level's tutorial was read on an earlier visit.
        TutorialProgressStore(testing::dataFolder().absolutePath().toStdString()).markSeen("ch1-l01");
        QVERIFY(start(screenshotFolder));
        QVERIFY(game->click("startButton"));
        QVERIFY(showsBoard(1));
    }

    void roundsOfVisitsAndTabsKeepNothing()
    {
        for (int warmUp = 0; warmUp < warmUpRounds; ++warmUp)
            QVERIFY2(round(), qPrintable(QStringLiteral("warm-up round %1").arg(warmUp + 1)));
        std::vector<double> resident{ResidentMemory::currentMiB()};
        QVERIFY(resident.front() > 0);
        for (int each = 0; each < watchedRounds; ++each) {
            QVERIFY2(round(), qPrintable(QStringLiteral("round %1").arg(each + 1)));
            resident.push_back(ResidentMemory::currentMiB());
        }
        game->screenshot(QStringLiteral("board-after-rounds"));
        QStringList figures;
        for (double each : resident)
            figures << QString::number(each, 'f', 1);
        qInfo("resident MiB after the warm-up and each round: %s", qPrintable(figures.join(QStringLiteral(", "))));
        // Qt Quick 3D keeps draw data for every 3D view made and let go: the
        // level's pictures are made once and show every later visit.
        QVERIFY(!firstVisitViews.isEmpty());
        QVERIFY2(viewsKept, "a level visit made 3D views of its own");
        const double growth = resident.back() - resident[watchedRounds / 2];
        QVERIFY2(growth <= boundMiB, qPrintable(QStringLiteral("the last %1 rounds added %2 MiB (bound %3 MiB): %4")
                                                    .arg(watchedRounds - watchedRounds / 2)
                                                    .arg(growth, 0, 'f', 1)
                                                    .arg(boundMiB)
                                                    .arg(figures.join(QStringLiteral(", ")))));
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOnFreshHome<quorvane::LongSession>(argc, argv);
}

#include "LongSessionMemoryGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
