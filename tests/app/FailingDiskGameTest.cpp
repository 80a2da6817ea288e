// SPDX-License-Identifier: GPL-3.0-or-later
// Saved progress on a disk that fails, in the game's real window under Xvfb.
// The data folder is a small file system of the test's own (see
// ScratchFileSystem), made read-only or full before the game starts:
// - a level solved there stays solved and the next one open, and the player
//   is told that progress could not be saved and why, over the reward screen
//   (beneath the notice, that screen as closing the notice shows it); once
//   the folder takes writes again, the next save writes it all, the best
//   time earned meanwhile included, and the player hears so once;
// - damaged files in a read-only folder are named as left untouched (in
//   Czech, in the smallest window the game allows);
// - a damaged score file in a sound folder is kept aside and named.
//
// The test binary drives itself: without arguments it is the test ctest runs,
// starting itself with --phase <name> on a fresh home per phase, each phase
// one run of the game's own start-up path in a new process. Screenshots go
// to <build>/screenshots/progress.
#include "RootNavigationAdapter.h"
#include "levelselect/BoardPixels.h"
#include "support/AccessibleTree.h"
#include "support/CoveredPictureImage.h"
#include "support/DataFolder.h"
#include "support/FillUnevenness.h"
#include "support/GamePhase.h"
#include "support/PhaseHome.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/SwappedFrames.h"

#pragma push_macro("emit")
#undef emit
#include "game/gamecenter/LocalGameCenter.h"
#include "game/progress/PlayerProgressStore.h"
#include "game/progress/ScratchFileSystem.h"
#include "game/progress/StoryProgressStore.h"
#include "game/progress/TutorialProgressStore.h"
#include "game/solutions/LevelSolutionCatalog.h"
#pragma pop_macro("emit")
#include "support/WaitBound.h"

#include <QAccessible>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>
#include <set>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

using Screen = RootNavigationAdapter::Screen;
using testing::writeFile;
using testing::dataFolder;
using testing::sceneRect;

QString dataPath(const char* name)
{
    return dataFolder().filePath(QString::fromLatin1(name));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The paragraphs of the progress notice as a screen reader reads them, top
// to bottom: each whole, its path in full however it is drawn.
QStringList noticeParagraphs(testing::GameWindowRun& game)
{
    return testing::readOutNames(game.window(), QStringLiteral("progressNoticeParagraph"));
}

// Waits for the notice, checks that it fits the window, keeps its picture
// and returns its paragraphs.
QStringList shownNotice(testing::GameWindowRun& game, const QString& screenshot)
{
    if (!testing::waitFor([&] { return game.find("progressNoticeButton"); }, "the progress notice")
        || !game.waitUntilSettled("progressNoticeButton")) {
        QTest::qFail("no progress notice shows", __FILE__, __LINE__);
        return {};
    }
    const QRectF window(0, 0, game.window()->width(), game.window()->height());
    QList<QQuickItem*> parts;
    testing::collectShown(
        game.find("progressNoticeView"),
        [](const QQuickItem* item) {
            return item->objectName() == QLatin1String("noticeText") || item->objectName() == QLatin1String("noticePath");
        },
        parts);
    parts.append(game.find("progressNoticeButton"));
    // A file or folder is never broken over lines: each stands on one,
    // elided if it must be (then the fit below holds it to the panel).
    QList<QQuickItem*> paths;
    testing::collectShown(game.find("progressNoticeView"), QStringLiteral("noticePath"), paths);
    for (const QQuickItem* path : paths)
        if (path->property("lineCount").toInt() != 1)
            QTest::qFail(qPrintable(QStringLiteral("the path %1 is broken over %2 lines")
                                        .arg(path->property("text").toString())
                                        .arg(path->property("lineCount").toInt())),
                         __FILE__, __LINE__);
    // What closes a sentence after a path stays on the path's line: no line
    // of the notice starts with a full stop or a comma left on its own.
    for (const QQuickItem* part : parts) {
        const QString text = part->property("text").toString();
        if (part->objectName() == QLatin1String("noticeText") && !text.isEmpty() && QStringLiteral(".,;:!?").contains(text.front()))
            QTest::qFail(qPrintable(QStringLiteral("a line of the notice starts with what closes the path: ") + text),
                         __FILE__, __LINE__);
    }
    for (const QQuickItem* part : parts) {
        // An elided path is cut to its line, whatever width its whole text takes.
        const bool fits = window.contains(sceneRect(part))
            && (part->property("contentWidth").toDouble() <= part->width() + 0.5 || part->property("truncated").toBool());
        if (!fits)
            QTest::qFail(qPrintable(QStringLiteral("the notice does not fit the window: ") + part->objectName()), __FILE__,
                         __LINE__);
    }
    // Text was drawn where the first paragraph lies (a platform that draws
    // nothing leaves one colour).
    const QImage picture = game.screenshot(screenshot);
    const qreal scale = game.window()->devicePixelRatio();
    const auto pixels = [&](const QRectF& rect) {
        return QRect((rect.topLeft() * scale).toPoint(), (rect.size() * scale).toSize());
    };
    const QRect first = pixels(sceneRect(parts.first()));
    std::set<QRgb> colours;
    for (int y = first.top(); y <= first.bottom() && y < picture.height(); ++y)
        for (int x = first.left(); x <= first.right() && x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    if (colours.size() < 8)
        QTest::qFail("the notice's text was not drawn", __FILE__, __LINE__);
    // Nothing beneath reads through the panel: away from its own words and
    // button (and its rounded corners) its fill is even. The canvas's
    // placeholder text under a see-through panel stands out by tens of levels.
    QList<QRect> own;
    for (const QQuickItem* part : parts)
        own.append(pixels(sceneRect(part)).adjusted(-6, -6, 6, 6));
    const double spread =
        testing::fillUnevenness(picture, pixels(sceneRect(game.find("progressNoticePanel"))).adjusted(16, 16, -16, -16), own);
    if (spread > 12)
        QTest::qFail(qPrintable(QStringLiteral("what lies beneath reads through the notice (its fill varies by %1)")
                                    .arg(spread)),
                     __FILE__, __LINE__);
    return noticeParagraphs(game);
}

// The tiles of a 4×4 grid over two pictures of the window where they differ
// (by their mean over the tile), as "row,column by difference"; every tile
// when the sizes differ.
QStringList differingTiles(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return {QStringLiteral("all (%1×%2 and %3×%4)").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height())};
    constexpr int side = 4;
    QStringList differing;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            const QRect tile(QPoint(a.width() * column / side, a.height() * row / side),
                             QPoint(a.width() * (column + 1) / side - 1, a.height() * (row + 1) / side - 1));
            const double difference = testing::meanDifference(a, b, tile);
            if (difference >= 6)
                differing << QStringLiteral("%1,%2 by %3").arg(row).arg(column).arg(difference, 0, 'f', 1);
        }
    return differing;
}

bool dismissNotice(testing::GameWindowRun& game)
{
    return game.click("progressNoticeButton")
        && testing::waitFor([&] { return !game.find("progressNoticeView"); }, "the progress notice to close");
}

// --- The phases, each in its own process

// What makes the folder fail writes, and gives it back.
enum class Spoil { readOnly, full };

class FailingSave : public testing::GamePhase {
    Q_OBJECT

public:
    FailingSave(testing::ScratchFileSystem& disk, Spoil spoil)
        : disk_(disk)
        , spoil_(spoil)
    {
    }

private:
    testing::ScratchFileSystem& disk_;
    Spoil spoil_;

    QString name() const { return spoil_ == Spoil::readOnly ? QStringLiteral("read-only") : QStringLiteral("full"); }

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void aSolvedLevelThatCannotBeSavedStaysSolvedAndThePlayerIsToldWhy()
    {
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        // Drawn first, so the board has its slots where the click lands.
        game->screenshot(QStringLiteral("level-selection-") + name());
        game->clickAt(game->slotCentre(1, 0));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::Playing);
        QUORVANE_TRY_VERIFY(screen() && screen()->isGameplayUIVisible());
        QVERIFY(solve(QStringLiteral("ch1-l01")));

        const QString folder = dataFolder().absolutePath();
        const QString expected =
            spoil_ == Spoil::readOnly
                ? QStringLiteral("Your progress could not be saved: the game may not write in its folder %1. It keeps "
                                 "playing and tries again at the next save.")
                      .arg(folder)
                : QStringLiteral("Your progress could not be saved: the disk that holds the folder %1 is full. The game "
                                 "keeps playing and tries again at the next save.")
                      .arg(folder);
        QCOMPARE(shownNotice(*game, QStringLiteral("save-failed-") + name()), QStringList{expected});

        // Solved and the next level open in this run; nothing new on the disk.
        QCOMPARE(game->navigation()->completedLevelIDs(), QStringList{QStringLiteral("ch1-l01")});
        QVERIFY(game->navigation()->levelsInChapter(1).at(1).toMap().value(QStringLiteral("isUnlocked")).toBool());
        QVERIFY(!QFile::exists(dataPath(PlayerProgressStore::fileName)));

        // The notice came with the solve, before the reward screen: what lies
        // beneath it is that screen once it stands, as closing the notice
        // shows it, never the level it replaced nor the reward halfway in.
        const QImage beneath = testing::coveredPictureImage(*game, QStringLiteral("screensPicture"),
                                                            QStringLiteral("save-failed-beneath-") + name());
        QVERIFY2(!beneath.isNull(), "what lies beneath the notice is never drawn as it stands");
        QVERIFY(dismissNotice(*game));
        QVERIFY(game->waitUntilSettled("primaryButton"));
        const QImage closed = game->screenshot(QStringLiteral("save-failed-closed-") + name());
        const QStringList unlike = differingTiles(beneath, closed);
        if (!unlike.isEmpty())
            beneath.save(screenshotFolder + QStringLiteral("/save-failed-beneath-picture-%1.png").arg(name()));
        QVERIFY2(unlike.isEmpty(), qPrintable(QStringLiteral("beneath the notice, unlike the screen it leaves: ")
                                              + unlike.join(QStringLiteral(", "))));
    }

    void theNextSaveOnAMendedFolderWritesItAllAndSaysSo()
    {
        QVERIFY(spoil_ == Spoil::readOnly ? disk_.setReadOnly(false) : disk_.release());
        QUORVANE_TRY_VERIFY(game->find("primaryButton") && game->find("primaryButton")->isEnabled());
        QVERIFY(game->click("primaryButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->playingLevel().levelID(), QStringLiteral("ch1-l02"));

        QCOMPARE(shownNotice(*game, QStringLiteral("save-recovered-") + name()),
                 QStringList{QStringLiteral("Your progress is saved again.")});
        QCOMPARE(PlayerProgressStore(dataFolder().absolutePath().toStdString()).state().completedLevelIDs,
                 std::set<std::string>{"ch1-l01"});
        // The best time earned while the disk refused it was kept, and is
        // written before the game says all is saved.
        QVERIFY(LocalGameCenter(dataFolder().absolutePath().toStdString()).bestScores().contains("qv_ch01_l01_time"));
        QVERIFY(dismissNotice(*game));
    }
};

// Damaged files in a read-only folder, with the game in Czech in its
// smallest window.
class UntouchedFiles : public testing::GamePhase {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder, QSize(1024, 700))); }

    void eachDamagedFileIsNamedAsLeftUntouched()
    {
        const QString sentence = QStringLiteral("Část uloženého postupu nešla přečíst a soubor %1 nešel ani odložit "
                                                "stranou. Zůstává nedotčený a hra ho nepřepíše; začíná bez něj.");
        QCOMPARE(shownNotice(*game, QStringLiteral("untouched-files-czech")),
                 (QStringList{sentence.arg(dataPath(StoryProgressStore::fileName)),
                              sentence.arg(dataPath(LocalGameCenter::fileName))}));
        QVERIFY(dismissNotice(*game));
        QCOMPARE(readFile(dataPath(StoryProgressStore::fileName)), QByteArray("[\"ch1-memory"));
        QCOMPARE(readFile(dataPath(LocalGameCenter::fileName)), QByteArray("{\"leaderboards\":"));
    }
};

// A damaged score file in a folder that takes writes.
class KeptAsideScores : public testing::GamePhase {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void theKeptScoreFileIsNamed()
    {
        const QStringList kept = dataFolder().entryList({QStringLiteral("game_center.json.corrupt-*")});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readFile(dataFolder().filePath(kept.first())), QByteArray("{\"leaderboards\":"));
        QCOMPARE(shownNotice(*game, QStringLiteral("kept-aside-scores")),
                 QStringList{QStringLiteral("Some saved progress could not be read. It was kept, untouched, as %1 so "
                                            "that nothing is lost; the game starts without it.")
                                 .arg(dataFolder().filePath(kept.first()))});
        QVERIFY(dismissNotice(*game));
    }
};

// --- The test ctest runs

class FailingDiskGameTest : public QObject {
    Q_OBJECT

private:
    // Runs the phase on a fresh home whose start-up video and mission brief
    // were seen.
    void runPhase(const QString& phase)
    {
        testing::PhaseHome home;
        QVERIFY(home.seeIntroductions());
        QCOMPARE(home.runPhase({phase}), 0);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QTemporaryDir probe;
        const testing::ScratchFileSystem disk(probe.path().toStdString(), 64 * 1024);
        if (!disk.unavailable().empty())
            QSKIP(qPrintable(QStringLiteral("This machine cannot give the game a data folder that fails writes: ")
                             + QString::fromStdString(disk.unavailable())));
    }

    void aReadOnlyFolder() { runPhase(QStringLiteral("read-only")); }
    void aFullDisk() { runPhase(QStringLiteral("full")); }
    void damagedFilesInAReadOnlyFolder() { runPhase(QStringLiteral("untouched")); }
    void aDamagedScoreFile() { runPhase(QStringLiteral("scores")); }
};

// One phase, in this process: its data folder prepared before the game starts.
int runPhase(int argc, char* argv[])
{
    const QByteArray phase = argv[2];
    const std::filesystem::path folder = std::filesystem::path(qgetenv("XDG_DATA_HOME").toStdString()) / "Quorvane";
    const auto seed = [&](const char* name, const QByteArray& content) {
        return writeFile(QString::fromStdString((folder / name).string()), content);
    };
    if (phase == "scores") {
        QGuiApplication app(argc, argv);
        // As when a screen reader is running: the notice is read out.
        QAccessible::setActive(true);
        testing::GameWindowRun::prepareApplication();
        if (!seed(LocalGameCenter::fileName, "{\"leaderboards\":"))
            return 1;
        KeptAsideScores test;
        return testing::GameWindowRun::execThenClose(test, argv[0]);
    }

    // Before any thread starts, so the whole game sees this folder.
    testing::ScratchFileSystem disk(folder, 256 * 1024);
    if (!disk.unavailable().empty()) {
        qWarning("no data folder of the test's own: %s", disk.unavailable().c_str());
        return 1;
    }
    QGuiApplication app(argc, argv);
    QAccessible::setActive(true);
    testing::GameWindowRun::prepareApplication();
    if (phase == "untouched") {
        QSettings().setValue(QString::fromLatin1(AppLocaleStore::settingsKey), QStringLiteral("cs"));
        if (!seed(StoryProgressStore::fileName, "[\"ch1-memory") || !seed(LocalGameCenter::fileName, "{\"leaderboards\":")
            || !disk.setReadOnly(true))
            return 1;
        UntouchedFiles test;
        return testing::GameWindowRun::execThenClose(test, argv[0]);
    }
    // The first level's tutorial was seen, so solving it is the first save.
    if (!seed(TutorialProgressStore::fileName, "[\"ch1-l01\"]"))
        return 1;
    const Spoil spoil = phase == "full" ? Spoil::full : Spoil::readOnly;
    if (spoil == Spoil::full ? !disk.fill() : !disk.setReadOnly(true))
        return 1;
    FailingSave test(disk, spoil);
    return testing::GameWindowRun::execThenClose(test, argv[0]);
}

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOrTest<quorvane::FailingDiskGameTest>(argc, argv, quorvane::runPhase);
}

#include "FailingDiskGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
