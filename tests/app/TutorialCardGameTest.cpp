// SPDX-License-Identifier: GPL-3.0-or-later
// The first level's tutorial in the game's real window under Xvfb, at the
// window's smallest size and at 1280×800: each illustration, alone on its
// page or beside its caption, stands whole inside the tutorial's text column
// and its card, its frame and rounded corners drawn, and is offered to a
// screen reader; no horizontal scroll bar is offered, as none is drawn. The
// pages are kept in <build>/screenshots/tutorial.
#include "RootNavigationAdapter.h"
#include "support/AccessibleTree.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "ui/game/GameScreenAdapter.h"
#include "support/WaitBound.h"

#include <QAccessible>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using testing::collectShown;
using testing::sceneRect;

class TutorialCardGameTest : public testing::GamePhase {
    Q_OBJECT

    // What the page's scroll area shows.
    QRectF scrolledInView() const
    {
        QQuickItem* area = game->find("tutorialColumn");
        while (area && !area->inherits("QQuickFlickable"))
            area = area->parentItem();
        return area ? sceneRect(area) : QRectF();
    }

    QList<QQuickItem*> illustrations() const
    {
        QList<QQuickItem*> found;
        collectShown(
            game->find("tutorialColumn"),
            [](const QQuickItem* item) { return item->property("drawnFraction").isValid(); }, found);
        return found;
    }

    // Every illustration of the page, once wiped in, lies whole in the text
    // column and in the card, with its border and corners, and is read out;
    // the page is kept as <page>-<width>x<height>.
    void checkPage(const char* page, int count)
    {
        QUORVANE_TRY_COMPARE(illustrations().size(), count);
        for (QQuickItem* illustration : illustrations())
            QUORVANE_TRY_COMPARE(illustration->property("drawnFraction").toDouble(), 1.0);
        QVERIFY(game->waitUntilSettled("tutorialColumn"));
        const QImage picture = game->screenshot(
            QStringLiteral("%1-%2x%3").arg(QLatin1String(page)).arg(window()->width()).arg(window()->height()));
        const QRectF column = sceneRect(game->find("tutorialColumn"));
        const QRectF card = sceneRect(game->find("canvasPanel"));
        for (QQuickItem* illustration : illustrations()) {
            const QRectF frame = sceneRect(illustration);
            const QString where = QStringLiteral("the illustration at %1 in the column %2 and the card %3")
                                      .arg(QDebug::toString(frame), QDebug::toString(column), QDebug::toString(card));
            QVERIFY2(frame.width() > 100, qPrintable(where));
            QVERIFY2(frame.left() >= column.left() - 0.5 && frame.right() <= column.right() + 0.5, qPrintable(where));
            // A long page scrolls: only across must the card hold it.
            QVERIFY2(frame.left() >= card.left() - 0.5 && frame.right() <= card.right() + 0.5, qPrintable(where));

            // The border's sides are drawn, lighter than the dark card around
            // them; its rounded corner leaves the very corner pixel dark.
            // Looked at where the page shows the illustration.
            const QRect drawn = frame.toAlignedRect();
            if (!scrolledInView().contains(frame))
                continue;
            const auto lightness = [&](int x, int y) { return picture.pixelColor(x, y).lightness(); };
            const int middle = drawn.center().y();
            const int outside = lightness(drawn.left() - 3, middle);
            QVERIFY2(lightness(drawn.left(), middle) > outside + 8, qPrintable(QStringLiteral("no left border: ") + where));
            QVERIFY2(lightness(drawn.right(), middle) > outside + 8, qPrintable(QStringLiteral("no right border: ") + where));
            QVERIFY2(lightness(drawn.left(), drawn.top()) < lightness(drawn.left() + 12, drawn.top()),
                     qPrintable(QStringLiteral("a square corner: ") + where));

            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(illustration);
            QVERIFY(face);
            QVERIFY2(testing::readsOutShown(window(), face->text(QAccessible::Name)),
                     qPrintable(face->text(QAccessible::Name) + QStringLiteral(" is not offered to a screen reader")));
        }
        QList<QAccessibleInterface*> all;
        testing::collectAccessible(QAccessible::queryAccessibleInterface(window()), all);
        for (QAccessibleInterface* face : all) {
            const QObject* bar = face->object();
            QVERIFY2(face->role() != QAccessible::ScrollBar || face->state().invisible
                         || bar->property("orientation").toInt() != Qt::Horizontal,
                     "a horizontal scroll bar is offered to a screen reader");
        }
    }

    void atEachSize(const char* page, int count)
    {
        for (const QSize size : {QSize(1280, 800), window()->minimumSize()}) {
            window()->resize(size);
            QUORVANE_TRY_COMPARE(window()->size(), size);
            checkPage(page, count);
            if (QTest::currentTestFailed())
                return;
        }
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QVERIFY(start(QStringLiteral(QUORVANE_SCREENSHOT_DIR)));
        QCOMPARE(window()->minimumSize(), QSize(1024, 700));
        // As when a screen reader is running.
        QAccessible::setActive(true);
        // The first level, opened from the board; its tutorial, never read,
        // opens with it.
        QUORVANE_TRY_VERIFY(game->find("startButton") && game->find("startButton")->isEnabled());
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::LevelSelection);
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        QVERIFY(game->openLevelFromBoard(1, 0));
        QUORVANE_TRY_VERIFY(game->navigation()->gameScreen() && game->navigation()->gameScreen()->isTutorialActive());
        QVERIFY(game->waitUntilSettled("nextButton"));
        QVERIFY(game->turnTutorialPage());
    }

    void aPageWideIllustrationFitsTheColumn() { atEachSize("picture-page", 1); }

    void illustrationsBesideTheirCaptionsFitTheColumn()
    {
        QVERIFY(game->turnTutorialPage());
        atEachSize("rows-page", 5);
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::GameWindowRun::execAsReturningPlayer<quorvane::TutorialCardGameTest>(argc, argv);
}

#include "TutorialCardGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
