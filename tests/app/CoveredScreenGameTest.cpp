// SPDX-License-Identifier: GPL-3.0-or-later
// What a menu or a question covers, in the game's real window under Xvfb,
// from a fresh home with the introductions seen: the picture drawn in its
// place while it is hidden is the covered screen as it is now, never an
// older copy:
// - the board under the main menu, the reset question and the scores panel,
//   and a level under the question Back asks and the scores panel, as the
//   window is resized, in every frame; the board under the main menu after
//   the language is changed in the language menu;
// - a level under the question Back asks, its palette and its blocks, the
//   question asked while the level's panels are still coming in.
// Each picture is compared with the screen itself once uncovered.
// Screenshots go to <build>/screenshots/covered-screen.
#include "RootNavigationAdapter.h"
#include "support/CoveredPictureImage.h"
#include "support/DataFolder.h"
#include "support/FirstLevelWorkspace.h"
#include "support/FreshHomeRun.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/SwappedFrames.h"
#include "support/WaitBound.h"

#pragma push_macro("emit")
#undef emit
#include "game/progress/TutorialProgressStore.h"
#pragma pop_macro("emit")

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using Screen = RootNavigationAdapter::Screen;
using testing::inPixels;
using testing::meanDifference;
using testing::sceneRect;

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

class CoveredScreen : public testing::GamePhase {
    Q_OBJECT

    RootNavigationAdapter* navigation() const { return game->navigation(); }
    QRect pixelsOf(const char* name) const
    {
        return inPixels(sceneRect(game->find(name)), game->window()->devicePixelRatio());
    }
    // The same of an item hidden under its picture.
    QRect pixelsOfCovered(const char* name) const
    {
        const std::function<QQuickItem*(QQuickItem*)> named = [&](QQuickItem* item) -> QQuickItem* {
            if (item->objectName() == QLatin1String(name))
                return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = named(child))
                    return found;
            return nullptr;
        };
        const QQuickItem* item = named(game->root());
        return item ? inPixels(sceneRect(item), game->window()->devicePixelRatio()) : QRect();
    }

    QImage pictureOf(const char* name) { return testing::coveredPictureImage(*game, QString::fromLatin1(name)); }

    // The areas where the picture does not look as the uncovered screen, or
    // why it could not be compared.
    QString unlike(const QString& what, const QImage& picture, const QImage& uncovered, const QList<QRect>& areas)
    {
        if (picture.isNull() || picture.size() != uncovered.size())
            return QStringLiteral("no picture of the screen's size");
        if (!what.isEmpty())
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

    // The window at the size it is given, and the screen it shows laid out for it.
    bool windowAt(QSize size)
    {
        game->window()->resize(size);
        return testing::waitFor([&] { return game->find("contentView")->size() == QSizeF(size); }, "the window's size");
    }

    // The first level on its screen, its panels in and standing, one colour
    // from solved and unsaved, so that Back asks first.
    bool openUnfinishedLevel()
    {
        if (!showsSettledBoard() || !game->screenLeftBehindIsGone(QStringLiteral("gameShellLoader"))
            || !game->openLevelFromBoard(1, 0)
            || !testing::waitFor([&] { return navigation()->gameScreen() && game->find("gameScreen"); }, "the level"))
            return false;
        SceneViewModel& session = navigation()->gameScreen()->session()->session();
        const auto unfinished = testing::firstLevelOneColourAway(session);
        if (!unfinished)
            return false;
        session.applySavedWorkspace(*unfinished, false);
        return testing::waitFor([&] { return !game->find("gameScreen")->property("isArriving").toBool(); },
                                "the panels in")
            && game->waitUntilSettled("canvasPanel") && session.hasUnsavedChanges();
    }

    // Leaves the level for the board, which then stands as it was.
    bool leaveLevel()
    {
        GameScreenAdapter* screen = navigation()->gameScreen();
        screen->handleBackRequest();
        screen->confirmDiscardAndLeave();
        return showsSettledBoard() && game->screenLeftBehindIsGone(QStringLiteral("gameShellLoader"));
    }

    // Opens the layer of that name over the screen shown.
    bool openLayer(const QString& layer)
    {
        if (layer == QLatin1String("main menu"))
            return openMenu();
        if (layer == QLatin1String("reset question"))
            return openMenu() && game->click("menuItem_reset") && game->waitUntilSettled("resetConfirmation")
                && testing::waitFor([&] { return !game->find("mainMenuLayer"); }, "the menu gone");
        if (layer.startsWith(QLatin1String("scores panel")))
            return game->click("accessPoint") && game->waitUntilSettled("scoresPanel");
        game->click(testing::findShown(game->find("header"), QStringLiteral("backButton")));
        return testing::waitFor([&] { return game->find("stayButton"); }, "the leave question")
            && game->waitUntilSettled("stayButton");
    }

    // Closes it the way a player does, and waits for the screen beneath to stand uncovered.
    bool closeLayer(const QString& layer)
    {
        if (layer == QLatin1String("main menu"))
            return closeMenu();
        if (layer == QLatin1String("reset question")) {
            game->click(testing::findShown(game->find("resetConfirmation"), QStringLiteral("dialogCancel")));
            return testing::waitFor([&] { return !game->find("resetConfirmation"); }, "the question gone")
                && showsSettledBoard() && game->waitUntilSettled("chapterTitle");
        }
        if (layer.startsWith(QLatin1String("scores panel")))
            return game->click("scoresCloseButton")
                && testing::waitFor([&] { return !game->find("scoresPanelView"); }, "the scores panel gone");
        return game->click("stayButton") && testing::waitFor([&] { return !game->find("stayButton"); }, "the question gone");
    }

private slots:
    void initTestCase()
    {
        // The first level's tutorial seen, so that nothing comes over its canvas.
        TutorialProgressStore(testing::dataFolder().absolutePath().toStdString()).markSeen("ch1-l01");
        QVERIFY(start(screenshotFolder));
        QVERIFY(game->click("startButton"));
        QVERIFY(showsSettledBoard());
    }

    void cleanup()
    {
        if (QTest::currentTestFailed() && game && game->window())
            game->screenshot(QStringLiteral("failed-") + QString::fromLatin1(QTest::currentTestFunction()));
    }

    // Under the main menu, the reset question and the scores panel over the
    // board, and under the leave question and the scores panel over a level,
    // the window resized from 1280×800: in every frame at the new size the
    // screen beneath is laid out for it (never the old picture stretched),
    // and the picture kept once it stands is the screen as it is uncovered.
    // A new language chosen under the main menu rewords the board beneath.
    void theScreenUnderALayerFollowsSizeAndLanguage_data()
    {
        QTest::addColumn<QString>("layer");
        // None: the language changes instead.
        QTest::addColumn<QSize>("size");
        const QList<QPair<const char*, QSize>> sizes{{"smallest window", QSize(1024, 700)},
                                                     {"larger window", QSize(1600, 1000)}};
        for (const char* layer : {"main menu", "reset question", "scores panel", "leave question", "scores panel over a level"})
            for (const auto& [name, size] : sizes)
                QTest::addRow("%s, %s", layer, name) << QString::fromLatin1(layer) << size;
        QTest::newRow("main menu, Czech") << QStringLiteral("main menu") << QSize();
    }
    void theScreenUnderALayerFollowsSizeAndLanguage()
    {
        QFETCH(QString, layer);
        QFETCH(QSize, size);
        const bool onLevel = layer == QLatin1String("leave question") || layer.endsWith(QLatin1String("level"));
        QVERIFY(windowAt(QSize(1280, 800)));
        QVERIFY(onLevel ? openUnfinishedLevel() : showsSettledBoard());
        QVERIFY(openLayer(layer));
        const char* pictureName = layer.startsWith(QLatin1String("scores panel")) ? "screensUnderScoresPicture"
                                  : onLevel                                          ? "screensPicture"
                                                                                     : "boardPicture";
        // Where the screen beneath shows past the layer and stays put while
        // it is laid out anew (the compare panel slides to its new place).
        const auto stillAreas = [&] {
            return onLevel ? QList<QRect>{pixelsOfCovered("palettePanel"), pixelsOfCovered("canvasPanel")}
                           : QList<QRect>{pixelsOfCovered("chapterTitle"), pixelsOfCovered("chapterTab_1"),
                                          pixelsOfCovered("chapterTab_2")};
        };
        // Each frame with the width its items were laid out for as it was made.
        testing::SwappedFrames film(*game->window());
        QQuickItem* const content = game->find("contentView");
        film.start([content] { return content->width(); });
        if (size.isEmpty()) {
            QVERIFY(game->click("menuItem_language"));
            QVERIFY(game->click("menuItem_cs"));
            QUORVANE_TRY_VERIFY(game->find("mainMenuLayer") && game->find("mainMenuLayer")->opacity() == 1.0
                                && !game->find("languageMenuLayer"));
        } else {
            QVERIFY(windowAt(size));
        }
        const QImage picture = pictureOf(pictureName);
        const QImage covered = game->picture();
        film.stop();
        // Checked once the layer is closed, so that the next row starts uncovered.
        QString stretched;
        if (!size.isEmpty()) {
            const QList<QRect> areas = stillAreas();
            const QList<QImage> frames = film.frames();
            const QList<double> widths = film.places();
            QStringList unlaid;
            int framesAtSize = 0;
            for (int at = 0; at < frames.size(); ++at) {
                if (frames[at].size() != covered.size() || widths.value(at) != size.width())
                    continue;
                ++framesAtSize;
                const QString differing = unlike(QString(), frames[at], covered, areas);
                if (differing.isEmpty())
                    continue;
                if (unlaid.isEmpty())
                    frames[at].save(screenshotFolder + QStringLiteral("/%1-frame-%2.png")
                                                           .arg(QString::fromLatin1(QTest::currentDataTag()))
                                                           .arg(at));
                unlaid << QStringLiteral("frame %1 (%2)").arg(at).arg(differing);
            }
            if (framesAtSize == 0)
                stretched = QStringLiteral("no frame was drawn at the new size");
            else if (!unlaid.isEmpty())
                stretched = QStringLiteral("%1 of %2 frames at the new size not laid out for it: %3")
                                .arg(unlaid.size())
                                .arg(framesAtSize)
                                .arg(unlaid.join(QStringLiteral(", ")));
        }
        QVERIFY(closeLayer(layer));
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const QImage uncovered = game->screenshot(tag + QStringLiteral("-uncovered"));
        QList<QRect> areas = stillAreas();
        if (onLevel)
            areas << pixelsOfCovered("comparePanel");
        const QString differing = unlike(tag, picture, uncovered, areas);
        const QString title = game->find("chapterTitle") ? game->find("chapterTitle")->property("text").toString() : QString();
        if (onLevel)
            QVERIFY(leaveLevel());
        if (size.isEmpty())
            QCOMPARE(title, QStringLiteral("Dětský pokoj"));
        QVERIFY2(stretched.isEmpty(), qPrintable(stretched));
        QVERIFY2(differing.isEmpty(), qPrintable(QStringLiteral("the covered picture differs: ") + differing));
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
        QVERIFY2(differing.isEmpty(), qPrintable(QStringLiteral("the covered picture differs: ") + differing));
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOnFreshHome<quorvane::CoveredScreen>(argc, argv);
}

#include "CoveredScreenGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
