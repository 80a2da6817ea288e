// SPDX-License-Identifier: GPL-3.0-or-later
// The score keeper's access point in the game's real window, as a returning
// player meets it: not on the title screen (a click in its corner opens
// nothing), in the top trailing corner of level selection clear of the
// controls there, gone while the main menu is open (the controls beside it
// staying where they are, every frame), back when it closes, and in the
// same place while a level is played. After ch1-l01 is solved its panel lists the
// level's best time and the achievements' progress, in English and in Czech,
// whole at the smallest and the usual window size; Escape closes it.
// Screenshots go to <build>/screenshots/scores.
#include "RootNavigationAdapter.h"
#include "support/FillUnevenness.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"

#pragma push_macro("emit")
#undef emit
#include "game/solutions/LevelSolutionCatalog.h"
#pragma pop_macro("emit")
#include "support/WaitBound.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using Screen = RootNavigationAdapter::Screen;
using testing::cutTexts;
using testing::sceneRect;

QString accessibleName(QObject* object)
{
    QAccessibleInterface* face = object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

class AccessPointGameTest : public testing::GamePhase {
    Q_OBJECT

    // Where the access point stood over level selection.
    QRectF onBoard;

    // Null while it is not shown.
    QQuickItem* accessPoint() const { return game->find("accessPoint"); }
    QQuickItem* panel() const { return game->find("scoresPanel"); }

    // Where the access point sits when shown: the window's top trailing corner.
    QPoint corner() const { return QPoint(game->window()->width() - 36, 30); }

    bool isInTheTopTrailingCorner(const QQuickItem* item) const
    {
        const QRectF rect = sceneRect(item);
        return rect.right() <= game->window()->width() && rect.right() >= game->window()->width() - 32
            && rect.top() >= 0 && rect.top() <= 24;
    }

    // A shown control under the item's rectangle, by name; empty when none.
    QString overlapped(const QQuickItem* item, const QStringList& names) const
    {
        for (const QString& name : names) {
            const QQuickItem* other = game->find(name);
            if (other && sceneRect(other).intersects(sceneRect(item)))
                return name;
        }
        return {};
    }

    // The panel over the given screen, whole at that window size; kept as
    // <name>.png; closed again with Escape.
    void checkThePanel(const QString& name, QSize size, const QString& title, const QStringList& percents)
    {
        game->window()->resize(size);
        QUORVANE_TRY_COMPARE(game->window()->size(), size);
        QUORVANE_TRY_VERIFY(accessPoint());
        QVERIFY(game->click("accessPoint"));
        QUORVANE_TRY_VERIFY(panel());
        QVERIFY(game->waitUntilSettled("scoresPanel"));
        QCOMPARE(accessibleName(panel()), title);

        QQuickItem* time = game->find("scoresTime_ch1-l01");
        QVERIFY(time);
        const QString timeText = testing::findShown(time, QStringLiteral("scoresTimeText"))->property("text").toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+:[0-5]\\d\\.\\d\\d$")).match(timeText).hasMatch(),
                 qPrintable(timeText));
        QVERIFY(!game->find("scoresTime_ch1-l02"));
        QVERIFY(!game->find("scoresNoTimes"));

        const char* achievements[] = {"qv_first_clear", "qv_five_clears", "qv_ch1_complete", "qv_dimension_shift",
                                      "qv_all_clear"};
        for (int i = 0; i < percents.size(); ++i) {
            QQuickItem* row = game->find(QStringLiteral("scoresAchievement_") + achievements[i]);
            QVERIFY2(row, achievements[i]);
            QCOMPARE(testing::findShown(row, QStringLiteral("scoresPercentText"))->property("text").toString(),
                     percents[i]);
        }

        const QImage shot = game->screenshot(name);
        // Nothing beneath reads through the panel: below the one best time,
        // where the panel shows nothing of its own, its fill is even, the
        // board's thin lock icons included.
        const qreal scale = game->window()->devicePixelRatio();
        const QRectF times = sceneRect(game->find("scoresTimes"));
        const QRectF below(times.left(), sceneRect(time).bottom() + 8, times.width(),
                           times.bottom() - sceneRect(time).bottom() - 16);
        QVERIFY2(below.height() > 100, qPrintable(QDebug::toString(below)));
        const double spread = testing::fillUnevenness(
            shot, QRect((below.topLeft() * scale).toPoint(), (below.size() * scale).toSize()), {}, 99.9);
        QVERIFY2(spread <= 7, qPrintable(QStringLiteral("what lies beneath reads through the panel (its fill varies by %1)")
                                              .arg(spread)));
        const QStringList cut = cutTexts(game->find("scoresPanelView"), QRectF(QPointF(0, 0), size));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
        QVERIFY(QRectF(QPointF(0, 0), size).contains(sceneRect(panel())));

        QTest::keyClick(game->window(), Qt::Key_Escape);
        QUORVANE_TRY_VERIFY(!panel());
        QVERIFY(accessPoint());
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QVERIFY(start(QStringLiteral(QUORVANE_SCREENSHOT_DIR)));
        QCOMPARE(game->window()->size(), QSize(1280, 800));
    }

    void notOnTheTitleScreenWhereItsCornerTakesNoClick()
    {
        QUORVANE_TRY_VERIFY(game->find("startButton"));
        QVERIFY(game->waitUntilSettled("startButton"));
        QCOMPARE(game->navigation()->screen(), Screen::Loading);
        QVERIFY(!accessPoint());
        // The click is delivered before clickAt returns, and a panel would open at once.
        game->clickAt(corner());
        QVERIFY(!panel());
        QCOMPARE(game->navigation()->screen(), Screen::Loading);
    }

    void inTheCornerOfLevelSelectionButNotUnderItsMenu()
    {
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
        QUORVANE_TRY_VERIFY(accessPoint());
        QVERIFY(game->waitUntilSettled("accessPoint"));
        QVERIFY2(isInTheTopTrailingCorner(accessPoint()), qPrintable(QDebug::toString(sceneRect(accessPoint()))));
        QCOMPARE(overlapped(accessPoint(), {QStringLiteral("menuButton"), QStringLiteral("continueButton")}),
                 QString());
        QCOMPARE(accessibleName(accessPoint()), QStringLiteral("Scores"));
        onBoard = sceneRect(accessPoint());
        game->screenshot(QStringLiteral("level-selection"));

        // The row beside it stays where it is, every frame, while the
        // access point hides under the menu and comes back.
        QQuickItem* menuButton = game->find("menuButton");
        const QRectF rowPlace = sceneRect(menuButton);
        QList<QRectF> placesSeen;
        QObject watching;
        connect(game->window(), &QQuickWindow::afterAnimating, &watching,
                [&] { placesSeen.append(sceneRect(menuButton)); });
        QVERIFY(game->click("menuButton"));
        QUORVANE_TRY_VERIFY(game->find("mainMenu"));
        QUORVANE_TRY_VERIFY(!accessPoint());
        QVERIFY(game->waitUntilSettled("mainMenu"));
        game->screenshot(QStringLiteral("level-selection-menu"));
        QVERIFY(game->click("menuItem_close"));
        QUORVANE_TRY_VERIFY(!game->find("mainMenu"));
        QUORVANE_TRY_VERIFY(accessPoint());
        QVERIFY(game->waitUntilSettled("accessPoint"));
        QVERIFY(!placesSeen.isEmpty());
        for (const QRectF& place : placesSeen)
            QVERIFY2(place == rowPlace, qPrintable(QDebug::toString(place) + " after " + QDebug::toString(rowPlace)));
    }

    void thereWhilePlayingClearOfTheHeader()
    {
        // From the board: a level opened through openLevel() would count every level solved.
        QVERIFY(game->openLevelFromBoard(1, 0));
        QUORVANE_TRY_VERIFY(accessPoint());
        QVERIFY(isInTheTopTrailingCorner(accessPoint()));
        QCOMPARE(overlapped(accessPoint(), {QStringLiteral("hintButton"), QStringLiteral("tutorialButton")}),
                 QString());
        // The same place as over the board: it does not jump between screens.
        QVERIFY(game->waitUntilSettled("accessPoint"));
        QCOMPARE(sceneRect(accessPoint()), onBoard);
        game->screenshot(QStringLiteral("playing"));
    }

    void itsPanelListsTheSolvedLevelInEnglish()
    {
        QUORVANE_TRY_VERIFY(screen() && screen()->isGameplayUIVisible());
        QVERIFY(solve(QStringLiteral("ch1-l01")));

        screen()->handleBackRequest();
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
        const QStringList percents{"100%", "20%", "6%", "0%", "3%"};
        checkThePanel(QStringLiteral("panel-en-1280x800"), QSize(1280, 800), QStringLiteral("Scores"), percents);
        checkThePanel(QStringLiteral("panel-en-1024x700"), QSize(1024, 700), QStringLiteral("Scores"), percents);
    }

    void andInCzech()
    {
        game->window()->resize(1280, 800);
        QVERIFY(game->click("menuButton"));
        QVERIFY(game->click("menuItem_language"));
        QVERIFY(game->click("menuItem_cs"));
        QUORVANE_TRY_VERIFY(game->find("mainMenu"));
        QVERIFY(game->click("menuItem_close"));
        QUORVANE_TRY_VERIFY(!game->find("mainMenu"));
        QUORVANE_TRY_COMPARE(accessibleName(accessPoint()), QStringLiteral("Výsledky"));
        const QStringList percents{"100 %", "20 %", "6 %", "0 %", "3 %"};
        checkThePanel(QStringLiteral("panel-cs-1280x800"), QSize(1280, 800), QStringLiteral("Výsledky"), percents);
        checkThePanel(QStringLiteral("panel-cs-1024x700"), QSize(1024, 700), QStringLiteral("Výsledky"), percents);
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::GameWindowRun::execAsReturningPlayer<quorvane::AccessPointGameTest>(argc, argv);
}

#include "AccessPointGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
