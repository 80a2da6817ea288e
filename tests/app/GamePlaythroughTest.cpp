// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game as a player meets it, in the real window under Xvfb, from an
// empty data folder: the start-up video (skipped), the mission brief, the
// tutorial, ch1-l01 built by dragging blocks from the palette into sockets and
// setting values through the value picker, the reward narrative, "Next level"
// to ch1-l02, a few blocks there and "Save and leave". That process then ends
// by closing its window, and a second process on the same folders offers to
// continue the level from the title screen and shows the saved workspace.
//
// The test binary drives itself: without arguments it is the test ctest runs,
// starting itself twice with --phase first|restart on a fresh home; each
// phase is one run of the game's own start-up path in a new process.
#include "RootNavigationAdapter.h"
#include "support/AccessibleTree.h"
#include "support/CanvasBuilder.h"
#include "support/DataFolder.h"
#include "support/GamePhase.h"
#include "support/PhaseHome.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "ui/style/ThemeColor.h"

#pragma push_macro("emit")
#undef emit
#include "game/progress/PlayerProgressStore.h"
#pragma pop_macro("emit")
#pragma push_macro("emit")
#undef emit
#include "game/progress/TutorialProgressStore.h"
#pragma pop_macro("emit")
#include "support/WaitBound.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

using testing::centreOf;
using testing::collectShown;
using testing::dataFolder;
using testing::findShown;
using testing::isShown;
using testing::progressFiles;

QJsonObject readObject(const QString& name)
{
    QFile file(dataFolder().filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QStringList keysOf(const QJsonValue& value)
{
    return value.toObject().keys();
}

QStringList stringsOf(const QJsonValue& value)
{
    QStringList strings;
    for (const QJsonValue& entry : value.toArray())
        strings.append(entry.toString());
    return strings;
}

// What the player's progress file holds, as the game reads it.
PlayerProgressState progressOnDisk()
{
    return PlayerProgressStore(dataFolder().absolutePath().toStdString()).state();
}

// --- The two processes

class FirstLaunch : public testing::GamePhase {
    Q_OBJECT

private:
    QQuickItem* item(const char* name) { return game->find(QString::fromLatin1(name)); }

    // Every text the player sees is in one of the game's fonts.
    void checkFonts()
    {
        const QStringList outside = testing::textsOutsideGameFonts(game->root());
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));
    }

    // Builds on the canvas as the player does.
    std::unique_ptr<testing::CanvasBuilder> hand;

    // Taps the Color block's swatch and picks the colour in the value picker.
    void pickColour(const QString& colour)
    {
        QQuickItem* swatch = findShown(item("canvasPanel"), QStringLiteral("colorSwatch"));
        QVERIFY(swatch);
        game->click(swatch);
        QUORVANE_TRY_VERIFY(game->find(QStringLiteral("swatch ") + colour));
        game->screenshot(QStringLiteral("05-value-picker-") + colour);
        game->click(game->find(QStringLiteral("swatch ") + colour));
        QUORVANE_TRY_VERIFY(!game->find(QStringLiteral("swatch ") + colour));
    }

    // The value labels of the Number blocks on the canvas.
    QList<QQuickItem*> numberLabels() { return testing::numberValueLabels(item("canvasPanel")); }

    // "Apply" carries the number editor's action: it stands out filled with
    // the accent, where "Done" is only an accent-coloured word on the sheet.
    void checkApplyStandsOut()
    {
        QVERIFY(game->waitUntilSettled("applyButton"));
        const QImage shot = game->screenshot(QStringLiteral("05-value-picker-number"));
        const QColor accent = ThemeColor::accent();
        const auto accentShare = [&](const QQuickItem* button) {
            const qreal scale = game->window()->devicePixelRatio();
            const QRectF rect = testing::sceneRect(button);
            const QRect inside = QRectF(rect.topLeft() * scale, rect.size() * scale).toRect().adjusted(3, 3, -3, -3);
            int filled = 0, all = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x, ++all) {
                    const QColor pixel = shot.pixelColor(x, y);
                    filled += std::abs(pixel.red() - accent.red()) <= 8 && std::abs(pixel.green() - accent.green()) <= 8
                        && std::abs(pixel.blue() - accent.blue()) <= 8;
                }
            return all == 0 ? 0.0 : double(filled) / all;
        };
        const double apply = accentShare(item("applyButton"));
        const double done = accentShare(item("doneButton"));
        QVERIFY2(apply > 0.5 && done < 0.1,
                 qPrintable(QStringLiteral("Apply is %1 and Done %2 accent").arg(apply).arg(done)));
    }

    // Taps a value on the canvas and sets it through the value picker.
    void setNumber(QQuickItem* valueLabel, const QString& text)
    {
        game->click(valueLabel);
        QUORVANE_TRY_VERIFY(item("numberField"));
        checkApplyStandsOut();
        if (QTest::currentTestFailed())
            return;
        QQuickItem* field = item("numberField");
        game->click(field);
        QTest::keyClick(game->window(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar character : text)
            QTest::keyClick(game->window(), character.toLatin1());
        QUORVANE_TRY_VERIFY(item("applyButton") && item("applyButton")->isEnabled());
        game->click(item("applyButton"));
        QUORVANE_TRY_VERIFY(!item("numberField"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(progressFiles().isEmpty(), "the data folder is not empty");
        QVERIFY(start(screenshotFolder));
        hand = std::make_unique<testing::CanvasBuilder>(*game);
        QCOMPARE(game->window()->minimumSize(), QSize(1024, 700));
    }

    void theStartupVideoIsSkipped()
    {
        QUORVANE_TRY_VERIFY(item("skipButton"));
        QCOMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::Loading);
        game->screenshot(QStringLiteral("01-startup-video"));
        QVERIFY(game->skipStartupVideo());
        QUORVANE_TRY_COMPARE(game->navigation()->startupOverlay(), RootNavigationAdapter::StartupOverlay::MissionBrief);
        QCOMPARE(QSettings().value(QStringLiteral("HasSeenStartupMnemonicIntro")).toBool(), true);
        QVERIFY(!QSettings().contains(QStringLiteral("HasSeenMissionBrief")));
        QCOMPARE(progressFiles(), QStringList());
    }

    void theMissionBriefLeadsIntoTheFirstLevel()
    {
        QUORVANE_TRY_VERIFY(item("missionBrief"));
        // A click shows the whole text at once, then the brief offers to begin.
        QTest::mouseClick(game->window(), Qt::LeftButton, {}, QPoint(game->window()->width() / 2, 200));
        QUORVANE_TRY_VERIFY(item("beginButton") && item("beginButton")->isEnabled());
        QVERIFY(game->waitUntilSettled(QStringLiteral("beginButton")));
        game->screenshot(QStringLiteral("02-mission-brief"));
        checkFonts();
        game->click(item("beginButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::Playing);
        QCOMPARE(game->navigation()->playingLevel().levelID(), QStringLiteral("ch1-l01"));
        QCOMPARE(game->navigation()->selectedChapter(), 1);
        QCOMPARE(QSettings().value(QStringLiteral("HasSeenMissionBrief")).toBool(), true);
    }

    void theTutorialOpensOnceAndIsRecordedWhenDismissed()
    {
        QUORVANE_TRY_VERIFY(screen() && screen()->isTutorialActive());
        QVERIFY(game->waitUntilSettled(QStringLiteral("nextButton")));
        game->screenshot(QStringLiteral("03-tutorial"));
        checkFonts();
        for (int page = 0; page < 10 && screen()->isTutorialActive(); ++page) {
            QUORVANE_TRY_VERIFY(item("nextButton") || item("startButton"));
            QVERIFY(game->turnTutorialPage());
        }
        QUORVANE_TRY_VERIFY(!screen()->isTutorialActive());
        QCOMPARE(progressFiles(), QStringList{QStringLiteral("tutorial_progress.json")});
        QCOMPARE(TutorialProgressStore(dataFolder().absolutePath().toStdString()).seenLevelIDs(),
                 std::set<std::string>{"ch1-l01"});
    }

    // Colour blue where x = 0 and y = 0, built block by block: the Color
    // block starts red, so the picture matches only once it is made blue.
    void theFirstLevelIsBuiltByHandUntilItIsSolved()
    {
        QUORVANE_TRY_VERIFY(screen()->isPanelsVisible());
        QUORVANE_TRY_VERIFY(item("palette_block_Color"));
        QQuickItem* canvas = item("canvasPanel");
        QVERIFY(canvas);
        const QPoint free = canvas->mapToScene(QPointF(canvas->width() * 0.3, canvas->height() * 0.3)).toPoint();
        QVERIFY2(hand->dropFromPalette(QStringLiteral("Color"), free), "the Color block did not land on the canvas");
        pickColour(QStringLiteral("red"));
        if (QTest::currentTestFailed())
            return;
        for (const char* name : {"AND", "Equals", "Variable X", "Number", "Equals", "Variable Y", "Number"}) {
            QUORVANE_TRY_VERIFY(!hand->emptySockets().isEmpty());
            QVERIFY2(hand->dropIntoFirstSocket(QString::fromLatin1(name)),
                     qPrintable(QStringLiteral("%1 did not connect to the first free socket").arg(name)));
        }
        QCOMPARE(hand->blockCount(), std::size_t(8));
        QCOMPARE(hand->rootCount(), std::size_t(1));

        // Both numbers to 0 through the picker, whatever they start as.
        QUORVANE_TRY_COMPARE(numberLabels().size(), 2);
        for (int index = 0; index < 2; ++index)
            setNumber(numberLabels().at(index), QStringLiteral("0"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!screen()->isCompletionOverlayPresented());
        game->screenshot(QStringLiteral("04-first-level-built"));
        pickColour(QStringLiteral("blue"));
        if (QTest::currentTestFailed())
            return;

        QUORVANE_TRY_VERIFY(screen()->isCompletionOverlayPresented());
        // The reward screen reveals itself in stages, its swarm first.
        QUORVANE_TRY_VERIFY(item("primaryButton"));
        QVERIFY(game->waitUntilSettled(QStringLiteral("primaryButton")));
        game->screenshot(QStringLiteral("06-completion-narrative"));
        checkFonts();

        // Marked completed and saved with its solution; no session, no story yet.
        const QJsonObject progress = readObject(QStringLiteral("player_progress.json"));
        QCOMPARE(stringsOf(progress.value("completedLevelIDs")), QStringList{QStringLiteral("ch1-l01")});
        QCOMPARE(keysOf(progress.value("completedSolutionsByLevelID")), QStringList{QStringLiteral("ch1-l01")});
        QCOMPARE(keysOf(progress.value("sessionsByLevelID")), QStringList());
        QCOMPARE(progressOnDisk().completedSolutionsByLevelID.at("ch1-l01").blocks.size(), std::size_t(8));
        QCOMPARE(progressFiles(), (QStringList{QStringLiteral("player_progress.json"),
                                               QStringLiteral("tutorial_progress.json")}));
    }

    void nextLevelOpensTheSecondLevelInTheSameScreen()
    {
        QQuickItem* next = item("primaryButton");
        QUORVANE_TRY_VERIFY(next->isEnabled() && next->opacity() > 0.99);
        QCOMPARE(next->property("text").toString(), QStringLiteral("Next level"));
        GameScreenAdapter* first = screen();
        game->click(next);
        QUORVANE_TRY_COMPARE(game->navigation()->playingLevel().levelID(), QStringLiteral("ch1-l02"));
        QCOMPARE(screen(), first);
        QUORVANE_TRY_VERIFY(!screen()->isCompletionOverlayPresented());
        QUORVANE_TRY_COMPARE(hand->blockCount(), std::size_t(0));
        QUORVANE_TRY_VERIFY(screen()->isGameplayUIVisible());
        QVERIFY(game->waitUntilSettled(QStringLiteral("comparePanel")));
        game->screenshot(QStringLiteral("07-second-level"));
    }

    void someBlocksArePlacedAndSavedOnTheWayOut()
    {
        QQuickItem* canvas = item("canvasPanel");
        const QPoint free = canvas->mapToScene(QPointF(canvas->width() * 0.3, canvas->height() * 0.3)).toPoint();
        QUORVANE_TRY_VERIFY(item("palette_block_Color"));
        QVERIFY(hand->dropFromPalette(QStringLiteral("Color"), free));
        QUORVANE_TRY_VERIFY(!hand->emptySockets().isEmpty());
        QVERIFY(hand->dropIntoFirstSocket(QStringLiteral("Equals")));
        QCOMPARE(hand->blockCount(), std::size_t(2));
        game->screenshot(QStringLiteral("08-second-level-started"));

        // Where the palette's Color block stands, and a stretch of the
        // palette beside it with nothing in it.
        const QRect block = testing::sceneRect(item("palette_block_Color")).toAlignedRect();
        const QRect beside = block.translated(block.width() * 3 / 2, 0);

        QQuickItem* header = item("header");
        game->click(findShown(header, QStringLiteral("backButton")));
        QUORVANE_TRY_VERIFY(item("saveAndLeaveButton"));
        // Under the question the level is a picture of itself, its real
        // items hidden from screen readers: the picture shows the palette
        // and the canvas as they were, not their empty panels.
        QUORVANE_TRY_VERIFY(!item("palette_block_Color"));
        const QImage question = game->screenshot(QStringLiteral("09-save-question"));
        const auto brightness = [&](const QRect& area) {
            qint64 sum = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    sum += qGray(question.pixel(x, y));
            return double(sum) / double(area.width() * area.height());
        };
        QVERIFY2(brightness(block) > brightness(beside) + 10,
                 qPrintable(QStringLiteral("the palette's Color block under the question is as dark as the empty "
                                           "palette beside it: %1 against %2")
                                .arg(brightness(block))
                                .arg(brightness(beside))));
        game->click(item("saveAndLeaveButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::LevelSelection);
        QUORVANE_TRY_VERIFY(item("continueButton"));
        QVERIFY(game->waitUntilSettled(QStringLiteral("continueButton")));
        game->screenshot(QStringLiteral("10-level-selection"));

        const QJsonObject progress = readObject(QStringLiteral("player_progress.json"));
        QCOMPARE(stringsOf(progress.value("completedLevelIDs")), QStringList{QStringLiteral("ch1-l01")});
        QCOMPARE(keysOf(progress.value("sessionsByLevelID")), QStringList{QStringLiteral("ch1-l02")});
        const QJsonObject session = progress.value("sessionsByLevelID").toObject().value("ch1-l02").toObject();
        QCOMPARE(session.value("levelName").toString(), QStringLiteral("Pencil Line"));
        QCOMPARE(session.value("chapter").toInt(), 1);
        QCOMPARE(progressOnDisk().sessionsByLevelID.at("ch1-l02").workspace.blocks.size(), std::size_t(2));
    }
};

class Restart : public testing::GamePhase {
    Q_OBJECT

private:
    QQuickItem* item(const char* name) { return game->find(QString::fromLatin1(name)); }

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void theTitleScreenOffersToContinueTheSavedLevel()
    {
        QCOMPARE(game->navigation()->startupOverlay(), RootNavigationAdapter::StartupOverlay::None);
        QUORVANE_TRY_VERIFY(item("loadingScreen"));
        QQuickItem* title = item("loadingScreen");
        QUORVANE_TRY_VERIFY(item("startButton") && item("startButton")->isEnabled());
        QCOMPARE(title->property("buttonAccessibleName").toString(), QStringLiteral("Continue playing Pencil Line"));
        QCOMPARE(item("startButtonCaption")->property("text").toString(), QStringLiteral("Continue"));
        QCOMPARE(item("startButtonLevelName")->property("text").toString(), QStringLiteral("Pencil Line"));
        QVERIFY(game->waitUntilSettled(QStringLiteral("startButton")));
        QVERIFY(game->waitUntilSettled(QStringLiteral("projectTitle")));
        game->screenshot(QStringLiteral("11-title-continue"));
        game->click(item("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::LevelSelection);
    }

    void continuingShowsTheSavedWorkspace()
    {
        QUORVANE_TRY_VERIFY(item("continueButton"));
        QCOMPARE(item("continueButton")->property("text").toString(), QStringLiteral("Continue Pencil Line"));
        game->click(item("continueButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::Playing);
        QCOMPARE(game->navigation()->playingLevel().levelID(), QStringLiteral("ch1-l02"));
        GameScreenAdapter* screen = game->navigation()->gameScreen();
        QCOMPARE(screen->session()->session().controller().workspace().get().blocks.size(), std::size_t(2));
        QUORVANE_TRY_VERIFY(screen->isPanelsVisible());
        QList<QQuickItem*> blocks;
        QUORVANE_TRY_VERIFY((blocks.clear(), collectShown(item("canvasPanel"), QStringLiteral("colorSwatch"), blocks),
                             blocks.size() == 1));
        QVERIFY(game->waitUntilSettled(QStringLiteral("comparePanel")));
        game->screenshot(QStringLiteral("12-continued-workspace"));
        // Nothing was written by looking.
        QCOMPARE(keysOf(readObject(QStringLiteral("player_progress.json")).value("sessionsByLevelID")),
                 QStringList{QStringLiteral("ch1-l02")});
    }
};

// A progress file that cannot be read is kept aside and the player is told
// where, once, before anything else.
class DamagedProgress : public testing::GamePhase {
    Q_OBJECT

private:
    QQuickItem* item(const char* name) { return game->find(QString::fromLatin1(name)); }

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void theKeptFileIsNamedOnce()
    {
        QUORVANE_TRY_VERIFY(item("progressNoticeButton"));
        const QStringList kept = dataFolder().entryList({QStringLiteral("player_progress.json.corrupt-*")});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(progressFiles(), kept);
        // Read out in full; drawn with its folders cut if it must be, its
        // name whole.
        const QStringList readOut = testing::readOutNames(game->window(), QStringLiteral("progressNoticeParagraph"));
        QVERIFY2(readOut.size() == 1 && readOut.first().contains(dataFolder().filePath(kept.first())),
                 "the notice does not say where the file was kept");
        QVERIFY(item("noticePath"));
        QVERIFY2(item("noticePath")->property("text").toString().endsWith(QLatin1Char('/') + kept.first()),
                 qPrintable(item("noticePath")->property("text").toString()));
        QVERIFY(game->waitUntilSettled(QStringLiteral("progressNoticeButton")));
        game->screenshot(QStringLiteral("13-progress-notice"));

        game->click(item("progressNoticeButton"));
        QUORVANE_TRY_VERIFY(!item("progressNoticeView"));
        QUORVANE_TRY_VERIFY(item("loadingScreen"));
        QCOMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::Loading);
    }
};

// --- The test ctest runs

class GamePlaythroughTest : public QObject {
    Q_OBJECT

private:
    testing::PhaseHome home;

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QVERIFY(home.isValid());
    }

    void firstLaunchPlaysIntoTheSecondLevelAndSaves() { QCOMPARE(home.runPhase({QStringLiteral("first")}), 0); }
    void aRestartContinuesTheSavedLevel() { QCOMPARE(home.runPhase({QStringLiteral("restart")}), 0); }

    // Another home, whose progress file was damaged after both overlays were seen.
    void aDamagedProgressFileIsKeptAsideAndNamed()
    {
        testing::PhaseHome other;
        QVERIFY(other.seeIntroductions());
        QVERIFY(testing::writeFile(other.filePath(QStringLiteral("data/Quorvane/player_progress.json")),
                                   "{\"completedLevelIDs\": [\"ch1-l0"));
        QCOMPARE(other.runPhase({QStringLiteral("damaged")}), 0);
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOrTest<quorvane::GamePlaythroughTest>(argc, argv, [](int argc, char* argv[]) {
        using quorvane::testing::GameWindowRun;
        QGuiApplication app(argc, argv);
        GameWindowRun::prepareApplication();
        // After the checks the window is closed as a player would, and the
        // game's event loop must end by itself: closing the last window quits.
        if (QByteArray(argv[2]) == "first") {
            quorvane::FirstLaunch test;
            return GameWindowRun::execThenClose(test, argv[0]);
        }
        if (QByteArray(argv[2]) == "damaged") {
            quorvane::DamagedProgress test;
            return GameWindowRun::execThenClose(test, argv[0]);
        }
        quorvane::Restart test;
        return GameWindowRun::execThenClose(test, argv[0]);
    });
}

#include "GamePlaythroughTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
