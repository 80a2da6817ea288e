// SPDX-License-Identifier: GPL-3.0-or-later
// The level-select board after a level is won, in the game's real window
// under Xvfb, as a returning player meets it: ch1-l01 left unfinished and
// saved, opened again through "Continue", won with the last colour picked by
// mouse, and left through the reward screen's "Back to levels". The board
// must then show what it shows after a restart: nothing of the level screen's
// 3D pictures over it. Each level, nested blocks and all, goes without a QML
// warning. Screenshots go to <build>/screenshots/board.
#include "RootNavigationAdapter.h"
#include "levelselect/BoardPixels.h"
#include "support/DataFolder.h"
#include "support/FirstLevelWorkspace.h"
#include "support/FreshHomeRun.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/QmlWarningsCaught.h"
#include "support/ShownItems.h"

#pragma push_macro("emit")
#undef emit
#include "game/progress/TutorialProgressStore.h"
#pragma pop_macro("emit")
#include "support/WaitBound.h"

#include <algorithm>

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using testing::countPixels;
using testing::dataFolder;
using testing::findShown;
using testing::isColoured;
using testing::isGold;

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

using Screen = RootNavigationAdapter::Screen;

// The board's own pixels, outside every slot of chapter 1: what lies between the cubes.
QRect gapBetween(const testing::GameWindowRun& game, int upperLeftIndex)
{
    const QRect a = game.slotSquare(1, upperLeftIndex, 1.0), b = game.slotSquare(1, upperLeftIndex + 5, 1.0);
    return QRect(a.bottomRight() + QPoint(4, 4), b.topLeft() - QPoint(4, 4)).normalized();
}

// How many pixels of the picture are neither the board's backdrop nor one of
// its slots' marks: a light, unsaturated gray, as a lit solid shows.
bool isLitGray(const QColor& c)
{
    return c.hsvSaturationF() < 0.2 && c.valueF() > 0.3;
}

// The 3D views under the item, shown or not: a hidden view still holds its
// buffers.
int viewsUnder(const QQuickItem* item)
{
    int count = 0;
    if (item)
        for (const QQuickItem* child : item->childItems())
            count += (child->inherits("QQuick3DViewport") ? 1 : 0) + viewsUnder(child);
    return count;
}

// The largest area, in pixels, of the 3D views under the item.
qreal largestViewArea(const QQuickItem* item)
{
    qreal largest = 0;
    if (item)
        for (const QQuickItem* child : item->childItems())
            largest = std::max({largest, child->inherits("QQuick3DViewport") ? child->width() * child->height() : 0,
                                largestViewArea(child)});
    return largest;
}

// The first chapter's backdrop, its brown gradient from (38, 31, 20) at the
// top to (26, 20, 13) at the bottom under a faint grid, and not the window's
// own bluish black (11, 13, 18) that shows where nothing is drawn.
bool isChapterOneBackdrop(const QColor& c)
{
    return c.red() >= 22 && c.red() <= 80 && c.red() - c.blue() >= 8;
}

// A level left while this lives is torn down without a word from QML: once
// the level's canvas has gone, no QML warning was printed meanwhile (nested
// blocks once called into views already torn down).
class LeftQuietly {
public:
    explicit LeftQuietly(testing::GameWindowRun& game)
        // Shown or not: under the story overlay the level is hidden.
        : canvas_(game.window()->findChild<QQuickItem*>(QStringLiteral("workspace_canvas")))
    {
        if (!canvas_)
            QTest::qFail("no level's canvas to leave", __FILE__, __LINE__);
    }
    ~LeftQuietly()
    {
        if (!testing::waitFor([&] { return canvas_.isNull(); }, "the level's canvas to go"))
            QTest::qFail("the level's canvas stays after leaving", __FILE__, __LINE__);
        else if (!warnings_.warnings().isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("QML warned while the level was left:\n")
                                        + warnings_.warnings().join(QLatin1Char('\n'))),
                         __FILE__, __LINE__);
    }

private:
    QPointer<QQuickItem> canvas_;
    testing::QmlWarningsCaught warnings_;
};

class ContinuedLevelWon : public testing::GamePhase {
    Q_OBJECT

    QImage boardBefore;

    QString lastProblem;

    // The level screen's backdrop shows in the gap between the palette and
    // the canvas panels, along their middle half.
    bool showsBackdropBetweenPanels(const QImage& level) const
    {
        const QQuickItem* palette = game->find("palettePanel");
        const QQuickItem* canvas = game->find("canvasPanel");
        if (!palette || !canvas)
            return false;
        const QRectF left = palette->mapRectToScene(QRectF(0, 0, palette->width(), palette->height()));
        const QRectF right = canvas->mapRectToScene(QRectF(0, 0, canvas->width(), canvas->height()));
        const qreal scale = game->window()->devicePixelRatio();
        const QRect gap = QRectF(QPointF(left.right() + 3, right.top() + right.height() / 4) * scale,
                                 QPointF(right.left() - 3, right.bottom() - right.height() / 4) * scale)
                              .toRect();
        return !gap.isEmpty() && countPixels(level, gap, isChapterOneBackdrop) >= gap.width() * gap.height() * 9 / 10;
    }

    // Between the slots the board's backdrop shows as on the fresh board, and
    // every slot shows its thumbnail; lastProblem says what is wrong.
    bool nothingLiesOver(const QImage& board)
    {
        for (int index : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
            const QRect gap = gapBetween(*game, index);
            if (countPixels(board, gap, isLitGray) > countPixels(boardBefore, gap, isLitGray) + gap.width()) {
                lastProblem = QStringLiteral("something lies over the board between slots %1 and %2")
                                  .arg(index + 1).arg(index + 6);
                return false;
            }
        }
        for (int index = 0; index < 16; ++index)
            if (countPixels(board, game->slotSquare(1, index, 0.8), isColoured) <= 3) {
                lastProblem = QStringLiteral("slot %1 shows no thumbnail").arg(index + 1);
                return false;
            }
        return true;
    }

    // The reward screen's "Back to levels".
    QQuickItem* backToLevels() const { return findShown(game->find("completionOverlay"), QStringLiteral("backButton")); }

    bool showsBoard()
    {
        return testing::waitFor([&] { return game->navigation()->screen() == Screen::LevelSelection; },
                                "the level-selection screen")
            && game->waitUntilSettled("levelBoard_1");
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
        TutorialProgressStore(dataFolder().absolutePath().toStdString()).markSeen("ch1-l01");
        QVERIFY(start(screenshotFolder));
        QVERIFY(game->click("startButton"));
        QVERIFY(showsBoard());
        boardBefore = game->screenshot(QStringLiteral("1-board-fresh"));
    }

    // On the first visit only the chosen chapter's board is made: no page
    // the player has not turned to has a board, which would have made its
    // 3D views (and their buffers) at least for a frame.
    void onlyTheChosenChaptersBoardIsMade()
    {
        QVERIFY(viewsUnder(game->find("levelBoard_1")) > 0);
        for (int chapter = 2; chapter <= 4; ++chapter) {
            const QQuickItem* board = game->find(QStringLiteral("levelBoard_%1").arg(chapter));
            QVERIFY(board);
            QVERIFY2(!board->property("builtScene").value<QObject*>(),
                     qPrintable(QStringLiteral("chapter %1's board was made unseen").arg(chapter)));
        }
    }

    // All of the solution but the colour, left with "Save and leave". While
    // the level is played the board is kept behind it out of sight, its 3D
    // views shrunk to a few pixels first: a hidden view keeps the render
    // targets of the size it last drew at.
    void theFirstLevelIsLeftUnfinished()
    {
        QVERIFY(game->openLevelFromBoard(1, 0));
        QUORVANE_TRY_VERIFY(screen() && screen()->isGameplayUIVisible());
        // Hidden while the level plays, so looked up whether shown or not.
        auto* levelSelection = game->find("contentView")->findChild<QQuickItem*>(QStringLiteral("levelSelectionLoader"));
        QVERIFY(levelSelection);
        QUORVANE_TRY_VERIFY(!levelSelection->isVisible());
        QVERIFY(viewsUnder(levelSelection) > 0);
        QCOMPARE_LE(largestViewArea(levelSelection), 4);
        SceneViewModel& session = screen()->session()->session();
        const auto unfinished = testing::firstLevelOneColourAway(session);
        QVERIFY(unfinished);
        session.recordUndoCheckpoint();
        session.controller().setWorkspace(*unfinished);

        QVERIFY(game->waitUntilSettled("header"));
        QVERIFY2(showsBackdropBetweenPanels(game->screenshot(QStringLiteral("2-level-first-visit"))),
                 "no backdrop behind the level's panels");
        {
            LeftQuietly left(*game);
            game->click(findShown(game->find("header"), QStringLiteral("backButton")));
            QVERIFY(game->click("saveAndLeaveButton"));
            QVERIFY(showsBoard());
        }
        QUORVANE_TRY_VERIFY(game->find("continueButton"));
        QVERIFY(viewsUnder(game->find("levelBoard_1")) > 0);
        // The board as it was, drawn again.
        const QImage board = game->screenshot(QStringLiteral("2-board-after-leaving"));
        QVERIFY2(nothingLiesOver(board), qPrintable(lastProblem));
    }

    void theContinuedLevelIsWonByPickingItsColour()
    {
        QVERIFY(game->click("continueButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::Playing);
        QCOMPARE(game->navigation()->playingLevel().levelID(), QStringLiteral("ch1-l01"));
        QUORVANE_TRY_VERIFY(screen() && screen()->isPanelsVisible());
        QVERIFY(game->waitUntilSettled("canvasPanel"));
        // The screen was made afresh, its backdrop drawn again.
        QVERIFY2(showsBackdropBetweenPanels(game->screenshot(QStringLiteral("3-level-second-visit"))),
                 "no backdrop behind the level's panels on coming back");
        QUORVANE_TRY_VERIFY(findShown(game->find("canvasPanel"), QStringLiteral("colorSwatch")));
        game->click(findShown(game->find("canvasPanel"), QStringLiteral("colorSwatch")));
        QVERIFY(game->click("swatch blue"));
        QUORVANE_TRY_VERIFY(screen()->isCompletionOverlayPresented());
        // The reward screen reveals itself in stages; its buttons come last.
        QUORVANE_TRY_VERIFY(backToLevels());
        QVERIFY(game->waitUntilSettled("primaryButton"));
        game->screenshot(QStringLiteral("3-level-won"));
    }

    // Back on the board: level 1 wears its badge and level 2 is open, and
    // between the slots the board's backdrop shows as before.
    void backToLevelsShowsTheBoardAsAfterARestart()
    {
        {
            LeftQuietly left(*game);
            game->click(backToLevels());
            QVERIFY(showsBoard());
        }
        const QImage board = game->screenshot(QStringLiteral("4-board-after-level"));
        QVERIFY2(nothingLiesOver(board), qPrintable(lastProblem));
        const QRect slot = game->slotSquare(1, 0, 1.0);
        QVERIFY2(countPixels(board, QRect(slot.center().x(), slot.top(), slot.width() / 2, slot.height() / 2), isGold)
                     > 10,
                 "level 1 carries no badge");
        QCOMPARE(countPixels(board, game->slotSquare(1, 1, 0.3), isGold), 0);
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOnFreshHome<quorvane::ContinuedLevelWon>(argc, argv);
}

#include "BoardAfterLevelTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
