// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's wish for less motion in the game's real window under Xvfb,
// from a first launch on a fresh home. Run with --reduced, the home's
// kdeglobals turns KDE's animations off: the title screen, the panels and
// the tutorial's page stand at once, the tutorial opens with the panels, and
// a change of the player's picture is shown at once and reported as taking
// 0 s. Run with --motion, the desktop says nothing and everything moves.
//
// Every frame the window draws, the moving items' places are sampled:
// without motion they are only ever seen at rest.
#include "RootNavigationAdapter.h"
#include "support/CanvasBuilder.h"
#include "support/GameWindowRun.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "ui/bridge/PictureGrid.h"
#include "ui/story/TutorialPageReveal.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

// Set by main from the command line.
bool reducedMotion = false;

// An item of that name under root, shown or not.
QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

template <class Type>
Type* findObject(QQuickItem* root)
{
    for (QQuickItem* child : root->childItems()) {
        if (Type* found = child->findChild<Type*>(QString(), Qt::FindDirectChildrenOnly))
            return found;
        if (Type* found = findObject<Type>(child))
            return found;
    }
    return nullptr;
}

int colouredCells(const PictureGrid& picture)
{
    int count = 0;
    for (int layer = 0; layer < picture.layerCount(); ++layer)
        for (int row = 0; row < picture.rowCount(); ++row)
            for (int column = 0; column < picture.columnCount(); ++column)
                count += picture.colorName(layer, row, column).isEmpty() ? 0 : 1;
    return count;
}

// One sampled property of a named item, with the values it rests at.
struct Sampled {
    const char* item;
    const char* property;
    std::vector<double> restValues;
    std::vector<double> seen;

    // Seen between its rest values: in motion.
    bool wasSeenMoving() const
    {
        for (double value : seen)
            if (std::find(restValues.begin(), restValues.end(), value) == restValues.end())
                return true;
        return false;
    }
};

class ReducedMotionGameTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::GameWindowRun> game;
    // The title (y 40, 12 lower before it shows), the palette panel (x 12,
    // 120 to the left before the panels enter) and the canvas panel (y 0,
    // 120 higher).
    std::vector<Sampled> samples{
        {"projectTitle", "opacity", {0, 1}, {}},
        {"projectTitle", "y", {40, 52}, {}},
        {"palettePanel", "x", {12, -108}, {}},
        {"canvasPanel", "y", {0, -120}, {}},
    };
    // The tutorial's first page as first drawn, and the tutorial's state
    // when the panels first stood visible.
    std::optional<bool> pageCompleteWhenFirstDrawn;
    std::optional<bool> tutorialOpenWithPanels;
    // The picture's reports (seconds) and its coloured cells just after each.
    QList<double> transitionSeconds;
    QList<int> colouredRightAfterReport;
    QObject* scene = nullptr;

    QQuickItem* item(const char* name) { return game->find(QString::fromLatin1(name)); }
    static QString shotName(const QString& stage)
    {
        return (reducedMotion ? QStringLiteral("reduced-motion-") : QStringLiteral("motion-")) + stage;
    }
    GameScreenAdapter* screen() { return game->navigation()->gameScreen(); }

    void sampleFrame()
    {
        QQuickItem* root = game->root();
        for (Sampled& sampled : samples)
            if (QQuickItem* shown = findItem(root, QString::fromLatin1(sampled.item)))
                sampled.seen.push_back(shown->property(sampled.property).toDouble());
        if (!pageCompleteWhenFirstDrawn)
            if (TutorialPageReveal* reveal = findObject<TutorialPageReveal>(root))
                pageCompleteWhenFirstDrawn = reveal->isPageFullyRevealed();
    }

    void followScreen()
    {
        GameScreenAdapter* adapter = screen();
        if (!adapter)
            return;
        connect(adapter, &GameScreenAdapter::stateChanged, this, [this, adapter] {
            if (!tutorialOpenWithPanels && adapter->isPanelsVisible())
                tutorialOpenWithPanels = adapter->isTutorialActive();
        });
    }

    const Sampled& sampled(const char* name, const char* property)
    {
        for (const Sampled& entry : samples)
            if (std::strcmp(entry.item, name) == 0 && std::strcmp(entry.property, property) == 0)
                return entry;
        qFatal("not sampled: %s.%s", name, property);
    }

    // Moves when the desktop allows motion, stands still when it asks for less.
    void compareMotion(const char* name, const char* property)
    {
        const Sampled& entry = sampled(name, property);
        QVERIFY2(!entry.seen.empty(), qPrintable(QStringLiteral("%1 was never drawn").arg(name)));
        QVERIFY2(entry.wasSeenMoving() != reducedMotion,
                 qPrintable(QStringLiteral("%1.%2 %3").arg(name, property,
                                                          reducedMotion ? "moved" : "never moved")));
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        game = std::make_unique<testing::GameWindowRun>(screenshotFolder);
        QVERIFY(game->window());
        // From the first frame on, before anything has had the time to move.
        connect(game->window(), &QQuickWindow::afterAnimating, this, &ReducedMotionGameTest::sampleFrame);
        connect(game->navigation(), &RootNavigationAdapter::gameScreenChanged, this,
                &ReducedMotionGameTest::followScreen);
        QVERIFY(QTest::qWaitForWindowExposed(game->window()));
    }

    void theTitleScreenRevealsItself()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!sampled("projectTitle", "opacity").seen.empty()
                                     && sampled("projectTitle", "opacity").seen.back() == 1.0,
                                 10000);
        compareMotion("projectTitle", "opacity");
        compareMotion("projectTitle", "y");
    }

    void theStartupOverlaysLeadIntoTheFirstLevel()
    {
        // The video may already have ended while the title revealed itself.
        QVERIFY(game->skipStartupVideo());
        // A click completes the text (with less motion it already is).
        QTest::mouseClick(game->window(), Qt::LeftButton, {}, QPoint(game->window()->width() / 2, 200));
        QTRY_VERIFY_WITH_TIMEOUT(item("beginButton") && item("beginButton")->isEnabled(), 15000);
        QVERIFY(game->click("beginButton"));
        QTRY_COMPARE_WITH_TIMEOUT(game->navigation()->screen(), RootNavigationAdapter::Screen::Playing, 10000);
    }

    void thePanelsEnterAndTheTutorialOpens()
    {
        QTRY_VERIFY_WITH_TIMEOUT(screen() && screen()->isTutorialActive(), 10000);
        QVERIFY(game->waitUntilSettled("nextButton"));
        game->screenshot(shotName(QStringLiteral("tutorial")));
        for (int page = 0; page < 10 && screen()->isTutorialActive(); ++page) {
            QTRY_VERIFY(item("nextButton") || item("startButton"));
            QQuickItem* next = item("startButton") ? item("startButton") : item("nextButton");
            game->click(next);
            (void)QTest::qWaitFor([&] { return !screen()->isTutorialActive() || !testing::isShown(next); }, 3000);
        }
        QTRY_VERIFY(!screen()->isTutorialActive());

        // Checked once the tutorial is out of the way, so that the picture
        // can still be tried when these fail.
        compareMotion("palettePanel", "x");
        compareMotion("canvasPanel", "y");
        QVERIFY(tutorialOpenWithPanels.has_value());
        QCOMPARE(*tutorialOpenWithPanels, reducedMotion);
        QVERIFY(pageCompleteWhenFirstDrawn.has_value());
        QCOMPARE(*pageCompleteWhenFirstDrawn, reducedMotion);
    }

    void thePlayersPictureChanges()
    {
        QQuickItem* picture = item("resultPicture");
        QVERIFY(picture);
        scene = picture->property("gameScene").value<QObject*>();
        QVERIFY(scene);
        QCOMPARE(colouredCells(scene->property("colors").value<PictureGrid>()), 0);
        connect(scene, SIGNAL(contentTransitionScheduled(int, double)), this, SLOT(pictureReported(int, double)));

        // Colour where x == x: every cell.
        testing::CanvasBuilder hand(*game);
        QTRY_VERIFY(item("palette_block_Color"));
        QQuickItem* canvas = item("canvasPanel");
        const QPoint free = canvas->mapToScene(QPointF(canvas->width() * 0.3, canvas->height() * 0.3)).toPoint();
        QVERIFY(hand.dropFromPalette(QStringLiteral("Color"), free));
        for (const char* name : {"Equals", "Variable X", "Variable X"}) {
            QTRY_VERIFY(!hand.emptySockets().isEmpty());
            QVERIFY2(hand.dropIntoFirstSocket(QString::fromLatin1(name)), name);
        }
        QTRY_COMPARE_WITH_TIMEOUT(transitionSeconds.size(), 1, 10000);
        QTRY_COMPARE(colouredRightAfterReport.size(), 1);
        if (reducedMotion) {
            QCOMPARE(transitionSeconds.first(), 0.0);
            QVERIFY(colouredRightAfterReport.first() > 0);
        } else {
            QVERIFY(transitionSeconds.first() > 0.0);
        }
        QTRY_VERIFY(colouredCells(scene->property("colors").value<PictureGrid>()) > 0);
        game->screenshot(shotName(QStringLiteral("picture")));
    }

public slots:
    void pictureReported(int, double seconds)
    {
        transitionSeconds.append(seconds);
        // Once the report's own call has finished, the change has been made.
        QMetaObject::invokeMethod(
            this,
            [this] { colouredRightAfterReport.append(colouredCells(scene->property("colors").value<PictureGrid>())); },
            Qt::QueuedConnection);
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    // --reduced or --motion: which desktop this run plays on.
    std::vector<char*> arguments(argv, argv + argc);
    for (auto argument = arguments.begin(); argument != arguments.end();) {
        if (std::strcmp(*argument, "--reduced") == 0 || std::strcmp(*argument, "--motion") == 0) {
            quorvane::reducedMotion = std::strcmp(*argument, "--reduced") == 0;
            argument = arguments.erase(argument);
        } else {
            ++argument;
        }
    }
    int count = int(arguments.size());

    // A fresh home; no bus, so no desktop portal of the machine running the
    // test speaks; only the home's kdeglobals.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(home.filePath(QStringLiteral("system-config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    qputenv("DBUS_SESSION_BUS_ADDRESS", QFile::encodeName(QStringLiteral("unix:path=") + home.filePath("no-bus")));
    // Animations advance by one frame's time a frame, a clock of their own:
    // on a loaded machine opening the level blocks the event loop for longer
    // than the panels' slide, which would then be drawn only at its end.
    qputenv("QSG_FIXED_ANIMATION_STEP", "1");
    if (quorvane::reducedMotion) {
        QDir().mkpath(home.filePath(QStringLiteral("config")));
        QFile kdeGlobals(home.filePath(QStringLiteral("config/kdeglobals")));
        if (!kdeGlobals.open(QIODevice::WriteOnly) || kdeGlobals.write("[KDE]\nAnimationDurationFactor=0\n") <= 0)
            return 2;
    }
    QGuiApplication app(count, arguments.data());
    quorvane::testing::GameWindowRun::prepareApplication();
    quorvane::ReducedMotionGameTest test;
    return QTest::qExec(&test, count, arguments.data());
}

#include "ReducedMotionGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
