// SPDX-License-Identifier: GPL-3.0-or-later
// What a menu or a question covers, in the game's real window under Xvfb,
// from a fresh home with the introductions seen: the picture drawn in its
// place while it is hidden is the covered screen as it is now, never an
// older copy:
// - the board under the main menu after a resize of the window, and after
//   the language is changed in the language menu;
// - a level under the question Back asks, its palette and its blocks, the
//   question asked while the level's panels are still coming in.
// Each picture is compared with the screen itself once uncovered.
// Screenshots go to <build>/screenshots/covered-screen.
#include "RootNavigationAdapter.h"
#include "support/DataFolder.h"
#include "support/FirstLevelWorkspace.h"
#include "support/FreshHomeRun.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/SwappedFrames.h"
#include "support/WaitBound.h"

#pragma push_macro("emit")
#undef emit
#include "game/progress/TutorialProgressStore.h"
#pragma pop_macro("emit")

#include <QQuickItemGrabResult>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using Screen = RootNavigationAdapter::Screen;
using testing::inPixels;
using testing::meanDifference;
using testing::sceneRect;

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

class CoveredScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::GameWindowRun> game;

    RootNavigationAdapter* navigation() const { return game->navigation(); }
    QRect pixelsOf(const char* name) const
    {
        return inPixels(sceneRect(game->find(name)), game->window()->devicePixelRatio());
    }

    // The picture drawn in the covered screen's place, once it hides that
    // screen, as the window would draw it.
    QImage pictureOf(const char* name)
    {
        QQuickItem* picture = game->window()->findChild<QQuickItem*>(QString::fromLatin1(name));
        if (!picture || !testing::waitFor([&] { return picture->property("hidesItem").toBool(); }, "the covered picture"))
            return {};
        // Frames for whatever changed beneath to reach the picture.
        game->screenshot(QStringLiteral("covered"));
        const QSharedPointer<QQuickItemGrabResult> grab = picture->grabToImage();
        if (!grab || !testing::waitFor([&] { return !grab->image().isNull(); }, "the picture grabbed"))
            return {};
        return grab->image().convertToFormat(QImage::Format_RGB32);
    }

    // The areas where the picture does not look as the uncovered screen, or
    // why it could not be compared.
    QString unlike(const QString& what, const QImage& picture, const QImage& uncovered, const QList<QRect>& areas)
    {
        if (picture.isNull() || picture.size() != uncovered.size())
            return QStringLiteral("no picture of the screen's size");
        picture.save(screenshotFolder + QStringLiteral("/%1-picture.png").arg(what));
        QStringList differing;
        for (int area = 0; area < areas.size(); ++area) {
            const double difference = meanDifference(picture, uncovered, areas[area]);
            if (difference >= 6)
                differing << QStringLiteral("area %1 by %2").arg(area + 1).arg(difference, 0, 'f', 1);
        }
        return differing.join(QStringLiteral(", "));
    }

    bool showsSettledBoard()
    {
        return testing::waitFor([&] { return navigation()->screen() == Screen::LevelSelection; }, "the level selection")
            && game->waitUntilSettled("levelBoard_1") && game->waitUntilSettled("menuButton");
    }

    bool openMenu()
    {
        if (!game->click("menuButton"))
            return false;
        return testing::waitFor([&] { return game->find("mainMenuLayer") && game->find("mainMenuLayer")->opacity() == 1.0; },
                                "the main menu");
    }

    bool closeMenu()
    {
        return game->click("menuItem_close") && testing::waitFor([&] { return !game->find("mainMenu"); }, "the menu gone")
            && showsSettledBoard() && game->waitUntilSettled("chapterTitle");
    }

private slots:
    void initTestCase()
    {
        // The first level's tutorial seen, so that nothing comes over its canvas.
        TutorialProgressStore(testing::dataFolder().absolutePath().toStdString()).markSeen("ch1-l01");
        game = std::make_unique<testing::GameWindowRun>(screenshotFolder);
        QVERIFY(game->window());
        QVERIFY(testing::waitForExposed(game->window()));
        QVERIFY(game->click("startButton"));
        QVERIFY(showsSettledBoard());
    }

    void cleanup()
    {
        if (QTest::currentTestFailed() && game && game->window())
            game->screenshot(QStringLiteral("failed-") + QString::fromLatin1(QTest::currentTestFunction()));
    }

    // The board under the main menu is laid out and worded as it is now.
    void theBoardUnderTheMenuFollowsSizeAndLanguage_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("smallest window") << QStringLiteral("size");
        QTest::newRow("Czech") << QStringLiteral("language");
    }
    void theBoardUnderTheMenuFollowsSizeAndLanguage()
    {
        QFETCH(QString, change);
        QVERIFY(openMenu());
        if (change == QLatin1String("size")) {
            game->window()->resize(game->window()->minimumSize());
            QUORVANE_TRY_VERIFY(game->window()->findChild<QQuickItem*>(QStringLiteral("boardUnderMenus"))->width()
                                == game->window()->minimumWidth());
        } else {
            QVERIFY(game->click("menuItem_language"));
            QVERIFY(game->click("menuItem_cs"));
            QUORVANE_TRY_VERIFY(game->find("mainMenuLayer") && game->find("mainMenuLayer")->opacity() == 1.0
                                && !game->find("languageMenuLayer"));
        }
        const QImage picture = pictureOf("boardPicture");
        QVERIFY(closeMenu());
        const QImage board = game->screenshot(change + QStringLiteral("-uncovered"));
        if (change == QLatin1String("language"))
            QCOMPARE(game->find("chapterTitle")->property("text").toString(), QStringLiteral("Dětský pokoj"));
        const QString differing =
            unlike(change, picture, board, {pixelsOf("chapterTitle"), pixelsOf("chapterTab_1"), pixelsOf("chapterTab_2")});
        QVERIFY2(differing.isEmpty(), qPrintable(change + QStringLiteral(": the covered picture differs: ") + differing));
    }

    // The question Back asks over a level with blocks: beneath it, the level
    // as it stands, its palette and its blocks; asked once the level stands,
    // or as it opens, while its panels still slide in.
    void theLevelUnderTheLeaveQuestionIsWhole_data()
    {
        QTest::addColumn<bool>("arriving");
        QTest::newRow("level standing") << false;
        QTest::newRow("level arriving") << true;
    }
    void theLevelUnderTheLeaveQuestionIsWhole()
    {
        QFETCH(bool, arriving);
        QVERIFY(showsSettledBoard());
        QVERIFY(game->openLevelFromBoard(1, 0));
        QUORVANE_TRY_VERIFY(navigation()->gameScreen());
        GameScreenAdapter* screen = navigation()->gameScreen();
        const auto panel = [&](const char* name) {
            return game->window()->findChild<QQuickItem*>(QString::fromLatin1(name));
        };
        const auto panelsIn = [&] {
            return panel("palettePanel") && panel("palettePanel")->x() == 12 && panel("palettePanel")->opacity() == 1
                && qAbs(panel("canvasPanel")->y()) < 0.5 && panel("canvasPanel")->opacity() == 1;
        };
        if (!arriving)
            QUORVANE_TRY_VERIFY(panelsIn() && game->waitUntilSettled("canvasPanel"));
        const auto unfinished = testing::firstLevelOneColourAway(screen->session()->session());
        QVERIFY(unfinished);
        screen->session()->session().applySavedWorkspace(*unfinished, false);
        QUORVANE_TRY_VERIFY(screen->session()->session().hasUnsavedChanges());
        screen->handleBackRequest();
        QVERIFY(screen->isBackConfirmationPresented());
        QVERIFY(game->waitUntilSettled("stayButton"));
        // The panels in, beneath the question.
        QUORVANE_TRY_VERIFY(panelsIn());
        const QImage picture = pictureOf("screensPicture");
        QVERIFY(game->click("stayButton"));
        QUORVANE_TRY_VERIFY(!game->find("stayButton"));
        const QImage level = game->screenshot(QStringLiteral("level-uncovered"));
        const QString differing = unlike(arriving ? QStringLiteral("arriving") : QStringLiteral("standing"), picture,
                                         level, {pixelsOf("palettePanel"), pixelsOf("canvasPanel")});
        // Left for the board again, as it was.
        screen->handleBackRequest();
        screen->confirmDiscardAndLeave();
        QVERIFY(showsSettledBoard());
        QVERIFY(game->screenLeftBehindIsGone(QStringLiteral("gameShellLoader")));
        if (arriving)
            QEXPECT_FAIL("", "a level's palette and canvas are made only while shown: covered as they come, they "
                             "are drawn empty",
                         Continue);
        QVERIFY2(differing.isEmpty(), qPrintable(QStringLiteral("the covered picture differs: ") + differing));
    }

public:
    QQuickWindow* window() const { return game ? game->window() : nullptr; }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOnFreshHome<quorvane::CoveredScreen>(argc, argv);
}

#include "CoveredScreenGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
