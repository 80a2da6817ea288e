// SPDX-License-Identifier: GPL-3.0-or-later
// The level-select board through a session, in the game's real window under
// Xvfb, from a fresh home, by clicks: every 3D view made and destroyed leaves
// draw data behind in Qt Quick 3D's renderer, so the board makes its views
// once and keeps them.
// - Round trips between the chapters' tabs and level visits meet the very
//   same views, hidden meanwhile, never made anew.
// - Hidden while a level is played, the board offers nothing to a screen
//   reader; back, it shows what changed meanwhile (the language, the
//   window's size).
// Screenshots go to <build>/screenshots/kept-board.
#include "AppLocaleStore.h"
#include "RootNavigationAdapter.h"
#include "levelselect/BoardPixels.h"
#include "support/AccessibleTree.h"
#include "support/FreshHomeRun.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "ui/game/GameScreenAdapter.h"

#pragma push_macro("emit")
#undef emit
#include "game/progress/TutorialProgressStore.h"
#pragma pop_macro("emit")
#include "support/DataFolder.h"
#include "support/WaitBound.h"

#include <QPointer>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using Screen = RootNavigationAdapter::Screen;
using Views = QList<QPointer<QQuickItem>>;

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

// Every 3D view under the item, shown or not.
void collectViews(QQuickItem* under, Views& found)
{
    for (QQuickItem* child : under->childItems()) {
        if (child->inherits("QQuick3DViewport"))
            found.append(child);
        collectViews(child, found);
    }
}

class KeptBoard : public testing::GamePhase {
    Q_OBJECT

    RootNavigationAdapter* navigation() const { return game->navigation(); }

    // The level selection, shown or hidden.
    QQuickItem* levelSelection() const
    {
        const QQuickItem* loader = game->window()->findChild<QQuickItem*>(QStringLiteral("levelSelectionLoader"));
        return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    }

    Views boardViews() const
    {
        Views found;
        if (QQuickItem* shell = levelSelection())
            collectViews(shell, found);
        return found;
    }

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
            && game->waitUntilSettled(board) && game->waitUntilSettled("menuButton");
    }

    bool tabRoundTrip() { return game->click("chapterTab_2") && showsBoard(2) && game->click("chapterTab_1") && showsBoard(1); }

    // The first level opened from its slot, its panels in.
    bool openFirstLevel()
    {
        return game->openLevelFromBoard(1, 0)
            && testing::waitFor([&] { return screen() && screen()->isPanelsVisible(); }, "the level's panels")
            && game->waitUntilSettled("canvasPanel");
    }

    bool backToTheBoard()
    {
        game->click(testing::findShown(game->find("header"), QStringLiteral("backButton")));
        return showsBoard(1);
    }

    // Every slot of chapter 1's board shows its thumbnail in the picture.
    bool slotsDrawn(const QImage& picture) const
    {
        for (int index = 0; index < 16; ++index)
            if (testing::countPixels(picture, game->slotSquare(1, index, 0.8), testing::isColoured) <= 3)
                return false;
        return true;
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
        QVERIFY(start(screenshotFolder, QSize(1280, 800)));
        QVERIFY(game->click("startButton"));
        QVERIFY(showsBoard(1));
        // Both chapters' boards made once.
        QVERIFY(tabRoundTrip());
    }

    // Tab round trips and level visits meet the views first made, and no
    // other: each board's, and the marks' over it.
    void theBoardsViewsAreMadeOnce()
    {
        const Views first = boardViews();
        QVERIFY2(first.size() >= 4, qPrintable(QStringLiteral("%1 views on two boards").arg(first.size())));
        for (int round = 0; round < 2; ++round) {
            QVERIFY(openFirstLevel());
            QVERIFY(backToTheBoard());
            QVERIFY(tabRoundTrip());
        }
        int kept = 0;
        for (const QPointer<QQuickItem>& view : first)
            kept += view ? 1 : 0;
        const Views now = boardViews();
        QVERIFY2(kept == first.size() && now.size() == first.size(),
                 qPrintable(QStringLiteral("%1 of the %2 views first made are left, %3 views now")
                                .arg(kept).arg(first.size()).arg(now.size())));
        // Out of view, chapter 2's board is hidden, once its page has
        // slid out to the last pixel: nothing of it is drawn or clicked.
        const QQuickItem* secondBoard = game->find("levelBoard_2");
        QVERIFY(secondBoard);
        for (const QPointer<QQuickItem>& view : now)
            if (secondBoard->isAncestorOf(view))
                QUORVANE_TRY_VERIFY(!view->isVisible());
    }

    // While the level is played the board is hidden and offers nothing to
    // a screen reader; meanwhile the window is made
    // smaller and the language changes. Back, the board fills the window
    // as it is now, in the language chosen, every slot drawn.
    void theHiddenBoardFollowsWhatChanged()
    {
        const QString englishTitle = game->find("chapterTitle")->property("text").toString();
        // What a chapter's tab tells a screen reader it does.
        const QString tabHint = QStringLiteral("Opens ") + englishTitle;
        QVERIFY(testing::readsOutShown(game->window(), tabHint));
        QVERIFY(openFirstLevel());
        QQuickItem* shell = levelSelection();
        QVERIFY(shell);
        QVERIFY(!shell->isVisible());
        QVERIFY(!testing::readsOutShown(game->window(), tabHint));

        AppLocaleStore& language = game->launch().bootstrap()->localeStore();
        language.setPreferredLanguageCode(QStringLiteral("cs"));
        game->window()->resize(1024, 700);
        QUORVANE_TRY_COMPARE(game->window()->size(), QSize(1024, 700));
        QVERIFY(game->waitUntilSettled("canvasPanel"));
        game->screenshot(QStringLiteral("level-smaller-in-czech"));

        QVERIFY(backToTheBoard());
        QCOMPARE(levelSelection(), shell);
        const QString title = game->find("chapterTitle")->property("text").toString();
        QVERIFY2(!title.isEmpty() && title != englishTitle, qPrintable(title));
        QVERIFY(testing::readsOutShown(game->window(), title));
        const QRectF board = game->boardPixels(1);
        QVERIFY2(board.right() <= 1024 && std::abs(board.width() - 1024) < 2,
                 qPrintable(QStringLiteral("the board stands %1 px wide").arg(board.width())));
        QVERIFY2(slotsDrawn(game->screenshot(QStringLiteral("board-smaller-in-czech"))), "a slot is not drawn");

        language.setPreferredLanguageCode(QStringLiteral("en"));
        game->window()->resize(1280, 800);
        QUORVANE_TRY_COMPARE(game->window()->size(), QSize(1280, 800));
        QVERIFY(showsBoard(1));
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOnFreshHome<quorvane::KeptBoard>(argc, argv);
}

#include "KeptBoardGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
