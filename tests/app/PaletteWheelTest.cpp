// SPDX-License-Identifier: GPL-3.0-or-later
// The palette beside the canvas scrolled with the mouse wheel in the game's
// real window under Xvfb: a long chapter-2 palette goes down notch by notch
// to its end, where its Colors section shows, at the window's smallest size
// and a large one, both when the notches come one by one and when a quick
// spin delivers several within the same millisecond. Every notch moves the
// list; the list stops at its end. At the smallest window and at 1280x800
// every block lies inside the panel, as far from its edges as the sections'
// titles, a screen reader is told it is where it is drawn, and the hint's
// ring around it stays inside the panel, off its rim. The hint brings its
// block into view, also when the window shrinks, until the player scrolls
// the list by the wheel or a drag. The palettes are kept in
// <build>/screenshots/palette.
#include "RootNavigationAdapter.h"
#include "support/GameWindowRun.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "ui/game/GameScreenAdapter.h"
#include "support/WaitBound.h"

#include <QAccessible>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cmath>
#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using Screen = RootNavigationAdapter::Screen;

using testing::sceneRect;

// The first visible item of that name under root, depth first.
QQuickItem* findNamed(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    for (QQuickItem* child : root->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

class PaletteWheelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::GameWindowRun> game;
    QQuickWindow* window = nullptr;
    // The time the window system stamps on the next wheel event, in ms.
    ulong clock = 1000;

    QQuickItem* find(const char* name) const { return findNamed(window->contentItem(), QString::fromLatin1(name)); }
    QQuickItem* sectionList() const { return find("sectionList"); }
    qreal contentY() const { return sectionList()->property("contentY").toReal(); }
    qreal lastContentY() const
    {
        QQuickItem* list = sectionList();
        return list->property("contentHeight").toReal() - list->height();
    }

    // One notch of the wheel over the middle of the palette's list.
    void notch(int angle)
    {
        game->wheel(sceneRect(sectionList()).center(), QPoint(0, angle), clock);
    }

    // Where a screen reader is told the item lies, in window coordinates.
    QRectF accessibleRect(QQuickItem* item) const
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
        if (!face)
            return {};
        const QRect onScreen = face->rect();
        return QRectF(window->mapFromGlobal(onScreen.topLeft()), onScreen.size());
    }

    // The hint's ring around a block at the top of its pulse, with its
    // stroke, hinted or not: where it is drawn when the hint comes.
    static QRectF ringAtItsLargest(const QQuickItem* outline)
    {
        constexpr qreal largestScale = 1.04;
        constexpr qreal halfStroke = 1.25;
        const QRectF now = sceneRect(outline);
        const qreal grow = largestScale / outline->scale();
        QRectF largest(0, 0, now.width() * grow, now.height() * grow);
        largest.moveCenter(now.center());
        return largest.adjusted(-halfStroke, -halfStroke, halfStroke, halfStroke);
    }

    // Every way a palette block may be misplaced, one line each.
    QStringList misplacedBlocks() const
    {
        const QRectF panel = sceneRect(find("palettePanel"));
        // The sections' titles are inset so; the panel's rim is a point wide.
        const qreal inset = 16;
        const QRectF rimInside = panel.adjusted(1, 1, -1, -1);
        QList<QQuickItem*> blocks;
        testing::collectShown(
            window->contentItem(),
            [](const QQuickItem* item) { return item->objectName().startsWith(QStringLiteral("palette_block_")); },
            blocks);
        QStringList wrong;
        if (blocks.size() < 20)
            wrong << QStringLiteral("only %1 blocks in the palette").arg(blocks.size());
        const auto text = [](const QRectF& r) {
            return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        for (QQuickItem* block : blocks) {
            const QString name = block->objectName();
            QQuickItem* face = findNamed(block, QStringLiteral("blockFace"));
            QQuickItem* outline = block->findChild<QQuickItem*>(QStringLiteral("hintOutline"));
            if (!face || !outline) {
                wrong << name + QStringLiteral(": no face or no hint outline");
                continue;
            }
            const QRectF drawn = sceneRect(face);
            if (drawn.left() < panel.left() + inset || drawn.right() > panel.right() - inset)
                wrong << QStringLiteral("%1 drawn at %2, less than %3 inside the panel %4")
                             .arg(name, text(drawn)).arg(inset).arg(text(panel));
            const QRectF told = accessibleRect(block);
            // A screen reader is told whole points, each edge cut down.
            const auto near = [](qreal a, qreal b) { return std::abs(a - b) <= 2; };
            if (!near(told.left(), drawn.left()) || !near(told.top(), drawn.top())
                || !near(told.right(), drawn.right()) || !near(told.bottom(), drawn.bottom()))
                wrong << QStringLiteral("%1 drawn at %2, told at %3").arg(name, text(drawn), text(told));
            const QRectF ring = ringAtItsLargest(outline);
            if (ring.left() < rimInside.left() || ring.right() > rimInside.right())
                wrong << QStringLiteral("%1: hint ring at %2 meets the panel's rim %3")
                             .arg(name, text(ring), text(panel));
        }
        return wrong;
    }

    // Waits until the item stands still (panels slide in, the layout follows
    // a resize).
    bool waitUntilSettled(const char* name)
    {
        QRectF last;
        return testing::waitFor(
            [&] {
                QQuickItem* item = find(name);
                if (!item)
                    return false;
                const QRectF now = sceneRect(item);
                const bool still = now == last && !now.isEmpty();
                last = now;
                return still;
            },
            name);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        game = std::make_unique<testing::GameWindowRun>(QStringLiteral(QUORVANE_SCREENSHOT_DIR));
        window = game->window();
        QVERIFY(window);
        QVERIFY(testing::waitForExposed(window));

        // Every level opened, so that chapter 2 offers its whole palette;
        // ch2-l02 opens without a tutorial over the palette.
        RootNavigationAdapter* navigation = game->navigation();
        // The title screen, ready for its start button.
        QUORVANE_TRY_VERIFY(navigation->startupOverlay() == RootNavigationAdapter::StartupOverlay::None
                                && find("startButton") && find("startButton")->isEnabled());
        game->click(find("startButton"));
        QUORVANE_TRY_COMPARE(navigation->screen(), Screen::LevelSelection);
        navigation->unlockAllLevels();
        navigation->selectLevel(SelectedLevelData(navigation->navigation().makeSelectedLevel(*GameLevel::lookup("ch2-l02"), 2)));
        QUORVANE_TRY_COMPARE(navigation->screen(), Screen::Playing);
        QUORVANE_TRY_VERIFY(navigation->gameScreen() && navigation->gameScreen()->isPanelsVisible());
        QUORVANE_TRY_VERIFY(sectionList());
    }

    void theWheelReachesTheLastSection_data()
    {
        QTest::addColumn<QSize>("size");
        // Milliseconds between two notches; 0 as in a quick spin.
        QTest::addColumn<int>("interval");
        QTest::newRow("smallest-window-notch-by-notch") << QSize(1024, 700) << 40;
        QTest::newRow("smallest-window-quick-spin") << QSize(1024, 700) << 0;
        QTest::newRow("large-window-notch-by-notch") << QSize(1920, 1200) << 40;
        QTest::newRow("large-window-quick-spin") << QSize(1920, 1200) << 0;
    }

    void theWheelReachesTheLastSection()
    {
        QFETCH(QSize, size);
        QFETCH(int, interval);
        window->resize(size);
        QUORVANE_TRY_COMPARE(window->size(), size);
        QVERIFY(waitUntilSettled("sectionList"));
        QVERIFY2(lastContentY() > 0, "the palette is too short to need scrolling");

        // Back to the top first, by the wheel too.
        for (int i = 0; i < 200 && contentY() > 0; ++i) {
            clock += interval;
            notch(120);
            (void)QTest::qWaitFor([&] { return contentY() <= 0; }, interval);
        }
        QUORVANE_TRY_COMPARE(contentY(), 0.0);

        int notches = 0;
        for (; notches < 200 && contentY() < lastContentY(); ++notches) {
            const qreal before = contentY();
            clock += interval;
            notch(-120);
            QUORVANE_TRY_VERIFY2(contentY() > before,
                                 qPrintable(QStringLiteral("notch %1 did not scroll the palette at %2 of %3")
                                                .arg(notches + 1)
                                                .arg(before)
                                                .arg(lastContentY())));
        }
        QUORVANE_TRY_COMPARE(contentY(), lastContentY());

        // One more notch at the end leaves the list where it is.
        clock += interval;
        notch(-120);
        QCOMPARE(contentY(), lastContentY());

        QQuickItem* colors = find("section_Colors");
        QVERIFY(colors);
        QVERIFY2(sceneRect(sectionList()).contains(sceneRect(colors)), "the Colors section is not in view");
        game->screenshot(QString::fromLatin1(QTest::currentDataTag()));
    }

    void theBlocksAndTheHintRingLieInsideThePanel_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("smallest-window") << QSize(1024, 700);
        QTest::newRow("1280x800") << QSize(1280, 800);
    }

    void theBlocksAndTheHintRingLieInsideThePanel()
    {
        QFETCH(QSize, size);
        window->resize(size);
        QUORVANE_TRY_COMPARE(window->size(), size);
        // Laid out for the new size once a frame has drawn it.
        (void)game->picture();
        QVERIFY(waitUntilSettled("sectionList"));
        const QStringList misplaced = misplacedBlocks();
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QLatin1Char('\n'))));

        // The hint of an empty workspace names a block: the palette brings it
        // into view with its ring, drawn where it was checked above.
        GameScreenAdapter* screen = game->navigation()->gameScreen();
        if (!screen->isHintActive())
            QVERIFY(game->click("hintButton"));
        QUORVANE_TRY_VERIFY(!screen->hintBlockName().isEmpty());
        const QString hinted = QStringLiteral("palette_block_") + screen->hintBlockName();
        QVERIFY(waitUntilSettled(qPrintable(hinted)));
        QQuickItem* outline = find(qPrintable(hinted))->findChild<QQuickItem*>(QStringLiteral("hintOutline"));
        QVERIFY(outline && outline->isVisible());
        QUORVANE_TRY_VERIFY2(sceneRect(sectionList()).contains(sceneRect(find(qPrintable(hinted)))),
                             "the hinted block is not in view");
        QVERIFY(waitUntilSettled(qPrintable(hinted)));
        const QStringList misplacedWithTheHint = misplacedBlocks();
        QVERIFY2(misplacedWithTheHint.isEmpty(), qPrintable(misplacedWithTheHint.join(QLatin1Char('\n'))));
        game->screenshot(QStringLiteral("hint-ring-") + QString::fromLatin1(QTest::currentDataTag()));
    }

    // In a first-chapter level whose palette ends with its Colors section,
    // the hint of the empty workspace (a Color block) scrolls the list at
    // 1280x800, and the window is made the smallest while that scroll runs:
    // once all stands, the hinted block lies wholly in the list's visible
    // area. Aimed for the larger list, the block would lie below its end.
    // From the level open, through the board, into ch1-l14 afresh at
    // 1280x800, its palette at rest at the top and no hint shown: its hint
    // names a Color block, in the section at the end of its palette.
    void openTheLevelWithItsColorsLast()
    {
        QQuickItem* back = testing::findShown(find("header"), QStringLiteral("backButton"));
        QVERIFY(back);
        game->click(back);
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
        QVERIFY(game->screenLeftBehindIsGone(QStringLiteral("gameShellLoader")));
        window->resize(QSize(1280, 800));
        QUORVANE_TRY_COMPARE(window->size(), QSize(1280, 800));
        QVERIFY(game->openLevel("ch1-l14", 1));
        (void)game->picture();
        QVERIFY(waitUntilSettled("sectionList"));
        QCOMPARE(contentY(), 0.0);
        QVERIFY(!game->navigation()->gameScreen()->isHintActive());
    }

    // A drag of the list down by the first section title in view, as far
    // as the window allows.
    void dragTheListDown()
    {
        QList<QQuickItem*> titles;
        testing::collectShown(sectionList(), QStringLiteral("sectionHeader"), titles);
        const QRectF list = sceneRect(sectionList());
        const auto inView = std::find_if(titles.cbegin(), titles.cend(), [&](const QQuickItem* title) {
            return list.contains(sceneRect(title));
        });
        QVERIFY2(inView != titles.cend(), "no section title in view to drag the list by");
        const QPoint from = sceneRect(*inView).center().toPoint();
        const QPoint to(from.x(), window->height() - 8);
        game->drag(from, to, 12);
        QUORVANE_TRY_VERIFY(!sectionList()->property("moving").toBool());
    }

    void theHintedBlockStaysInViewWhenTheWindowShrinks()
    {
        openTheLevelWithItsColorsLast();
        if (QTest::currentTestFailed())
            return;
        GameScreenAdapter* screen = game->navigation()->gameScreen();
        QObject* hintScroll = sectionList()->findChild<QObject*>(QStringLiteral("hintScroll"));
        QVERIFY(hintScroll);
        game->click(game->find("hintButton"));
        QVERIFY(!screen->hintBlockName().isEmpty());
        window->resize(QSize(1024, 700));
        // The resize may reach the list while the scroll runs or just after
        // it: either way the block must end in view.
        qInfo("the window shrank with the hint's scroll %s",
              hintScroll->property("running").toBool() ? "running" : "ended");
        QUORVANE_TRY_COMPARE(window->size(), QSize(1024, 700));

        // The list may move twice: to where the hint aimed at first, then
        // to where the new size puts the block. It must come to rest with
        // the block in view.
        const QString hinted = QStringLiteral("palette_block_") + screen->hintBlockName();
        const auto restsInView = [&] {
            QQuickItem* block = find(qPrintable(hinted));
            return block && !hintScroll->property("running").toBool()
                && sceneRect(sectionList()).contains(sceneRect(block));
        };
        const bool cameToRest = testing::waitFor(restsInView, "the hinted block at rest in view");
        QUORVANE_TRY_VERIFY(find("comparePanel") && sceneRect(find("comparePanel")).right() <= window->width());
        QVERIFY(waitUntilSettled("comparePanel"));
        game->screenshot(QStringLiteral("hint-after-shrinking"));
        const QRectF visible = sceneRect(sectionList());
        const QRectF drawn = sceneRect(find(qPrintable(hinted)));
        QVERIFY2(cameToRest && restsInView(),
                 qPrintable(QStringLiteral("the hinted block lies at %1,%2 %3x%4, outside the list's visible %5,%6 %7x%8")
                                .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                                .arg(visible.x()).arg(visible.y()).arg(visible.width()).arg(visible.height())));
    }

    // Once the hint has brought its block into view, the player scrolls the
    // list back to its top, by the wheel or by dragging it; then the window
    // shrinks. The list stays where the player left it: the hint no longer
    // pulls it from under the pointer back to its block.
    void thePlayersScrollEndsTheHintsHoldOnTheList_data()
    {
        QTest::addColumn<bool>("byWheel");
        QTest::newRow("wheel") << true;
        QTest::newRow("drag") << false;
    }
    void thePlayersScrollEndsTheHintsHoldOnTheList()
    {
        QFETCH(bool, byWheel);
        openTheLevelWithItsColorsLast();
        if (QTest::currentTestFailed())
            return;
        QObject* hintScroll = sectionList()->findChild<QObject*>(QStringLiteral("hintScroll"));
        QVERIFY(hintScroll);
        game->click(game->find("hintButton"));
        QUORVANE_TRY_VERIFY(contentY() > 0 && !hintScroll->property("running").toBool());

        for (int turn = 0; turn < 50 && contentY() > 0; ++turn) {
            if (byWheel) {
                clock += 40;
                notch(120);
            } else {
                dragTheListDown();
                if (QTest::currentTestFailed())
                    return;
            }
        }
        QCOMPARE(contentY(), 0.0);

        window->resize(QSize(1024, 700));
        QUORVANE_TRY_COMPARE(window->size(), QSize(1024, 700));
        // Drawn and laid out at the new size, the list's own answer to it given.
        (void)game->picture();
        QVERIFY(waitUntilSettled("sectionList"));
        QUORVANE_TRY_VERIFY(find("comparePanel") && sceneRect(find("comparePanel")).right() <= window->width());
        QVERIFY(waitUntilSettled("comparePanel"));
        game->screenshot(QStringLiteral("scrolled-from-the-hint-by-") + QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY2(!hintScroll->property("running").toBool() && contentY() == 0,
                 qPrintable(QStringLiteral("the list went from its top, where the player left it, to %1 (%2)")
                                .arg(contentY())
                                .arg(hintScroll->property("running").toBool() ? "the hint's scroll running"
                                                                              : "the hint's scroll ended")));
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::GameWindowRun::execAsReturningPlayer<quorvane::PaletteWheelTest>(argc, argv);
}

#include "PaletteWheelTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
