// SPDX-License-Identifier: GPL-3.0-or-later
// The level screen is made once and kept hidden between levels. In the
// game's real window under Xvfb: a level opened after another shows, from
// the first frame it is drawn, nothing the player left on the one before
// (its pictures, its palette scrolled, its hint, the gizmo switched off);
// the level left by Back is held in front once, without showing again; and
// while hidden the screen takes no keys. Screenshots go to
// <build>/screenshots/kept-level-screen.
#include "RootNavigationAdapter.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "ui/game/GameScreenAdapter.h"
#include "support/WaitBound.h"

#pragma push_macro("emit")
#undef emit
#include "game/session/SceneViewModel.h"
#include "game/solutions/LevelSolutionCatalog.h"
#pragma pop_macro("emit")

#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using Screen = RootNavigationAdapter::Screen;

class KeptLevelScreenGameTest : public testing::GamePhase {
    Q_OBJECT

    RootNavigationAdapter* navigation() const { return game->navigation(); }
    QQuickItem* loader() const { return window()->findChild<QQuickItem*>(QStringLiteral("gameShellLoader")); }
    QQuickItem* shell() const { return loader()->property("item").value<QQuickItem*>(); }
    // Found in the kept screen whether it shows or not.
    QQuickItem* inShell(const char* name) const
    {
        QQuickItem* kept = shell();
        return kept ? kept->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
    }
    PictureGrid shownPicture(const char* pictureName) const
    {
        QQuickItem* picture = inShell(pictureName);
        QObject* scene = picture ? picture->property("gameScene").value<QObject*>() : nullptr;
        return scene ? scene->property("colors").value<PictureGrid>() : PictureGrid();
    }

    // What the shown screen shows that is not the level's own, one line each.
    QStringList leftovers(const QString& levelID) const
    {
        GameScreenAdapter* screen = navigation()->gameScreen();
        if (!screen || screen->levelID() != levelID)
            return {QStringLiteral("the screen is not the level's")};
        QStringList wrong;
        if (!(shownPicture("resultPicture") == screen->resultPicture()))
            wrong << QStringLiteral("the Result shows another picture");
        if (!(shownPicture("referencePicture") == screen->referencePicture()))
            wrong << QStringLiteral("the Reference shows another picture");
        if (screen->isHintActive())
            wrong << QStringLiteral("a hint shows");
        QQuickItem* list = inShell("sectionList");
        if (!list || list->property("contentY").toReal() != 0)
            wrong << QStringLiteral("the palette is not at its top");
        QQuickItem* gizmo = inShell("axisGizmo");
        if (!gizmo || !gizmo->isVisible())
            wrong << QStringLiteral("the axis gizmo is off");
        return wrong;
    }

    bool backToTheBoard()
    {
        QQuickItem* back = testing::findShown(game->find("header"), QStringLiteral("backButton"));
        if (!back)
            return false;
        game->click(back);
        // An edit asks before leaving.
        if (testing::waitFor([&] { return navigation()->screen() == Screen::LevelSelection || game->find("leaveWithoutSavingButton"); },
                             "the board or the leave question")
            && navigation()->screen() == Screen::Playing && !game->click("leaveWithoutSavingButton"))
            return false;
        return testing::waitFor([&] { return navigation()->screen() == Screen::LevelSelection; }, "the board")
            && game->screenLeftBehindIsGone(QStringLiteral("gameShellLoader"));
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QVERIFY(start(QStringLiteral(QUORVANE_SCREENSHOT_DIR), QSize(1280, 800)));
        QUORVANE_TRY_VERIFY(navigation()->startupOverlay() == RootNavigationAdapter::StartupOverlay::None
                                && game->find("startButton") && game->find("startButton")->isEnabled());
        game->click(game->find("startButton"));
        QUORVANE_TRY_COMPARE(navigation()->screen(), Screen::LevelSelection);
        navigation()->unlockAllLevels();
    }

    // A long palette scrolled down, another level's picture built, the hint
    // asked for and the gizmo switched off; then Back and, at the smallest
    // window, another level: from its first frame it shows none of that.
    void aLevelOpenedOnTheKeptScreenShowsNothingOfTheOneBefore()
    {
        QVERIFY(game->openLevel("ch2-l02", 2));
        QVERIFY(game->waitUntilSettled("sectionList"));
        QQuickItem* list = game->find("sectionList");
        for (int notch = 0; notch < 6; ++notch)
            game->wheel(testing::sceneRect(list).center(), QPoint(0, -120));
        QUORVANE_TRY_VERIFY(list->property("contentY").toReal() > 0);
        // Colours that do not solve it, as a player's wrong build.
        SceneViewModel& session = navigation()->gameScreen()->session()->session();
        const auto built = session.buildReferenceWorkspace(*LevelSolutionCatalog::solutionBlueprint("ch2-l01"));
        QVERIFY(built);
        session.recordUndoCheckpoint();
        session.controller().setWorkspace(*built);
        // Whoever swaps in a whole document counts its blocks.
        session.controller().refreshBlockCount();
        QUORVANE_TRY_VERIFY(navigation()->gameScreen()->resultContentVersion() > 0);
        QVERIFY(game->click("hintButton"));
        QUORVANE_TRY_VERIFY(navigation()->gameScreen()->isHintActive());
        // Only the switch takes a click, not its label.
        QVERIFY(game->waitUntilSettled("gizmoToggle"));
        game->click(game->find("gizmoToggle")->property("switchItem").value<QQuickItem*>());
        QUORVANE_TRY_VERIFY(!inShell("axisGizmo")->isVisible());
        game->screenshot(QStringLiteral("first-level-as-left"));
        QVERIFY(backToTheBoard());

        window()->resize(QSize(1024, 700));
        QUORVANE_TRY_COMPARE(window()->size(), QSize(1024, 700));
        // Looked at as each frame is prepared, from the first that draws the
        // kept screen again.
        QStringList seen;
        const auto connection = connect(window(), &QQuickWindow::afterAnimating, this, [&] {
            if (!loader()->isVisible())
                return;
            for (const QString& wrong : leftovers(QStringLiteral("ch1-l14")))
                if (!seen.contains(wrong))
                    seen << wrong;
        });
        const bool opened = game->openLevel("ch1-l14", 1) && game->waitUntilSettled("comparePanel");
        disconnect(connection);
        QVERIFY(opened);
        game->screenshot(QStringLiteral("second-level-on-the-kept-screen"));
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(QLatin1Char('\n'))));
        QCOMPARE(leftovers(QStringLiteral("ch1-l14")), QStringList());
        const QRectF windowRect(QPointF(0, 0), QSizeF(window()->size()));
        for (const char* panel : {"palettePanel", "canvasPanel", "comparePanel"})
            QVERIFY2(windowRect.contains(testing::sceneRect(game->find(panel))), panel);
    }

    // Back holds the level left in front until the board is drawn, then
    // hides it: shown goes once, without showing again between the two
    // (each showing is a visit: its music, its palette made). Hidden, the
    // screen takes no keys: the board's Tab and Ctrl+Z reach nothing of it.
    void theLevelLeftGoesOnceAndHiddenTakesNoKeys()
    {
        if (navigation()->screen() == Screen::Playing)
            QVERIFY(backToTheBoard());
        QVERIFY(game->openLevel("ch1-l14", 1));
        QVERIFY(game->waitUntilSettled("palette_block_Number"));
        game->drag(testing::centreOf(game->find("palette_block_Number")),
                   testing::sceneRect(game->find("workspace_canvas")).center().toPoint(), 5);
        SceneViewModel& session = navigation()->gameScreen()->session()->session();
        QUORVANE_TRY_COMPARE(session.controller().blockCount().get(), std::int64_t(1));

        QSignalSpy shownChanges(loader(), SIGNAL(shownChanged()));
        QVERIFY(backToTheBoard());
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        QCOMPARE(shownChanges.count(), 1);
        QVERIFY(!loader()->property("shown").toBool());

        const std::int64_t blocks = session.controller().blockCount().get();
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(window(), Qt::Key_Tab);
            QVERIFY2(!shell()->isAncestorOf(window()->activeFocusItem()), "the hidden level screen took the keyboard");
        }
        QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
        game->picture();
        QCOMPARE(session.controller().blockCount().get(), blocks);
        QCOMPARE(navigation()->screen(), Screen::LevelSelection);
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::GameWindowRun::execAsReturningPlayer<quorvane::KeptLevelScreenGameTest>(argc, argv);
}

#include "KeptLevelScreenGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
