// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's wish for less motion in the game's real window under Xvfb,
// from a first launch on a fresh home. Run with --reduced, the home's
// kdeglobals turns KDE's animations off: the title screen, the panels and
// the tutorial's page stand at once, the tutorial opens with the panels, and
// a change of the player's picture is shown at once and reported as taking
// 0 s; the reward screen, the board's change of chapter, the menus and the
// story after the fourth level stand at once too. Run with --motion, the
// desktop says nothing and everything moves.
//
// Every frame the window draws, the moving items' places are sampled, and
// every behaviour and animation of the window's items is asked whether it
// is under way: without motion nothing ever is, and the items are only ever
// seen at rest. Changing chapter, every frame shows a board on each page in
// view.
#include "RootNavigationAdapter.h"
#include "support/CanvasBuilder.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "ui/bridge/PictureGrid.h"
#include "ui/story/TutorialPageReveal.h"

#pragma push_macro("emit")
#undef emit
#include "game/solutions/LevelSolutionCatalog.h"
#pragma pop_macro("emit")
#include "support/WaitBound.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QQmlProperty>
#include <QSet>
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

// The nearest named item at or above the item, for a readable report.
QString describe(const QQuickItem* item)
{
    QStringList path;
    for (const QQuickItem* each = item; each && path.size() < 3; each = each->parentItem())
        if (!each->objectName().isEmpty())
            path.prepend(each->objectName());
    return path.join(u'/') + u'(' + QString::fromLatin1(item->metaObject()->className()) + u')';
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    bool aNumber = false, bNumber = false;
    const double x = a.toDouble(&aNumber), y = b.toDouble(&bNumber);
    if (aNumber && bNumber && a.metaType().id() != QMetaType::QColor)
        return x == y;
    return a == b;
}

// What is under way in this frame among the shown items under root: each
// enabled behaviour whose property has not reached its target yet, and each
// running animation of its own, named by where it sits.
void collectMoving(QQuickItem* root, QSet<QString>& moving)
{
    for (QQuickItem* item : root->childItems()) {
        if (!item->isVisible() || item->opacity() <= 0)
            continue;
        for (QObject* child : item->children()) {
            if (child->inherits("QQuickBehavior")) {
                if (!child->property("enabled").toBool())
                    continue;
                // A behaviour never asked to move has no target value yet.
                const QQmlProperty target = child->property("targetProperty").value<QQmlProperty>();
                const QVariant targetValue = child->property("targetValue");
                if (target.isValid() && targetValue.isValid() && !sameValue(target.read(), targetValue))
                    moving.insert(describe(item) + u'.' + target.name());
            } else if (child->inherits("QQuickAbstractAnimation")) {
                if (child->property("running").toBool() && !child->property("paused").toBool())
                    moving.insert(describe(item) + u' ' + QString::fromLatin1(child->metaObject()->className()));
            }
        }
        collectMoving(item, moving);
    }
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

class ReducedMotionGameTest : public testing::GamePhase {
    Q_OBJECT

private:
    // The title (y 40, 12 lower before it shows), the palette panel (x 12,
    // 120 to the left before the panels enter) and the canvas panel (y 0,
    // 120 higher).
    std::vector<Sampled> samples{
        {"projectTitle", "opacity", {0, 1}, {}},
        {"projectTitle", "y", {40, 52}, {}},
        {"palettePanel", "x", {12, -108}, {}},
        {"canvasPanel", "y", {0, -120}, {}},
        {"rewardStage", "opacity", {0, 1}, {}},
    };
    // The tutorial's first page as first drawn, and the tutorial's state
    // when the panels first stood visible.
    std::optional<bool> pageCompleteWhenFirstDrawn;
    std::optional<bool> tutorialOpenWithPanels;
    // The picture's reports (seconds) and its coloured cells just after each.
    QList<double> transitionSeconds;
    QList<int> colouredRightAfterReport;
    QObject* scene = nullptr;
    // What was under way in the frames of the running test function.
    QSet<QString> moving;
    // While the chapter changes: the pages seen in view without a board.
    bool watchingPages = false;
    // The story fragment's text as first drawn.
    std::optional<QString> firstFragmentText;
    QStringList emptyPages;
    QImage midSlide;

    QQuickItem* item(const char* name) { return game->find(QString::fromLatin1(name)); }
    static QString shotName(const QString& stage)
    {
        return (reducedMotion ? QStringLiteral("reduced-motion-") : QStringLiteral("motion-")) + stage;
    }

    void sampleFrame()
    {
        QQuickItem* root = game->root();
        collectMoving(root, moving);
        if (watchingPages)
            checkPagesInView();
        if (!firstFragmentText)
            if (QQuickItem* body = game->find("body"))
                firstFragmentText = body->property("text").toString();
        for (Sampled& sampled : samples)
            if (QQuickItem* shown = findItem(root, QString::fromLatin1(sampled.item)))
                sampled.seen.push_back(shown->property(sampled.property).toDouble());
        if (!pageCompleteWhenFirstDrawn)
            if (TutorialPageReveal* reveal = findObject<TutorialPageReveal>(root))
                pageCompleteWhenFirstDrawn = reveal->isPageFullyRevealed();
    }

    // Each page the pager shows any part of must show its board, live or
    // as last drawn, never an empty page.
    void checkPagesInView()
    {
        QQuickItem* pager = item("chapterPager");
        if (!pager)
            return;
        const QRectF view = testing::sceneRect(pager);
        for (int chapter = 1; chapter <= 4; ++chapter) {
            QQuickItem* page = findItem(game->root(), QStringLiteral("chapterPage_%1").arg(chapter));
            if (!page || !testing::sceneRect(page).intersects(view.adjusted(1, 0, -1, 0)))
                continue;
            QQuickItem* views = findItem(page, QStringLiteral("boardViews"));
            QQuickItem* board = views ? views->property("item").value<QQuickItem*>() : nullptr;
            if (!board || !testing::isShown(board) || !findItem(board, QStringLiteral("levelBoardView")))
                emptyPages << QStringLiteral("chapter %1 at x %2").arg(chapter).arg(testing::sceneRect(page).x());
        }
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
        QStringList values;
        for (double value : entry.seen)
            if (values.isEmpty() || values.back() != QString::number(value))
                values << QString::number(value);
        QVERIFY2(entry.wasSeenMoving() != reducedMotion,
                 qPrintable(QStringLiteral("%1.%2 %3: %4").arg(name, property,
                                                              reducedMotion ? "moved" : "never moved",
                                                              values.join(u' '))));
    }

private slots:
    void init() { moving.clear(); }

    // With less motion nothing was ever under way; with motion, something was.
    void cleanup()
    {
        QStringList seen = moving.values();
        seen.sort();
        if (reducedMotion)
            QVERIFY2(seen.isEmpty(), qPrintable(QStringLiteral("under way: ") + seen.join(u", ")));
        else
            QVERIFY2(!seen.isEmpty(), "nothing moved");
    }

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
        QVERIFY(testing::waitForExposed(game->window()));
    }

    void theTitleScreenRevealsItself()
    {
        QUORVANE_TRY_VERIFY(!sampled("projectTitle", "opacity").seen.empty()
                                && sampled("projectTitle", "opacity").seen.back() == 1.0);
        compareMotion("projectTitle", "opacity");
        compareMotion("projectTitle", "y");
    }

    void theStartupOverlaysLeadIntoTheFirstLevel()
    {
        // The video may already have ended while the title revealed itself.
        QVERIFY(game->skipStartupVideo());
        // A click completes the text (with less motion it already is).
        QTest::mouseClick(game->window(), Qt::LeftButton, {}, QPoint(game->window()->width() / 2, 200));
        QUORVANE_TRY_VERIFY(item("beginButton") && item("beginButton")->isEnabled());
        QVERIFY(game->click("beginButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::Playing);
    }

    void thePanelsEnterAndTheTutorialOpens()
    {
        QUORVANE_TRY_VERIFY(screen() && screen()->isTutorialActive());
        QVERIFY(game->waitUntilSettled("nextButton"));
        game->screenshot(shotName(QStringLiteral("tutorial")));
        for (int page = 0; page < 10 && screen()->isTutorialActive(); ++page) {
            QUORVANE_TRY_VERIFY(item("nextButton") || item("startButton"));
            QVERIFY(game->turnTutorialPage());
        }
        QUORVANE_TRY_VERIFY(!screen()->isTutorialActive());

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
        QUORVANE_TRY_VERIFY(item("palette_block_Color"));
        QQuickItem* canvas = item("canvasPanel");
        const QPoint free = canvas->mapToScene(QPointF(canvas->width() * 0.3, canvas->height() * 0.3)).toPoint();
        QVERIFY(hand.dropFromPalette(QStringLiteral("Color"), free));
        for (const char* name : {"Equals", "Variable X", "Variable X"}) {
            QUORVANE_TRY_VERIFY(!hand.emptySockets().isEmpty());
            QVERIFY2(hand.dropIntoFirstSocket(QString::fromLatin1(name)), name);
        }
        QUORVANE_TRY_COMPARE(transitionSeconds.size(), 1);
        QUORVANE_TRY_COMPARE(colouredRightAfterReport.size(), 1);
        if (reducedMotion) {
            QCOMPARE(transitionSeconds.first(), 0.0);
            QVERIFY(colouredRightAfterReport.first() > 0);
        } else {
            QVERIFY(transitionSeconds.first() > 0.0);
        }
        QUORVANE_TRY_VERIFY(colouredCells(scene->property("colors").value<PictureGrid>()) > 0);
        game->screenshot(shotName(QStringLiteral("picture")));
    }

    // Solved by the reference solution: the reward screen, then back to the board.
    void theRewardScreenLeadsBackToTheBoard()
    {
        GameScreenAdapter* adapter = screen();
        QVERIFY(adapter);
        QVERIFY(solve(QStringLiteral("ch1-l01")));
        // The reward screen's own way back, not the level's header beneath it.
        QQuickItem* back = nullptr;
        QUORVANE_TRY_VERIFY(item("rewardStage")
                                && (back = testing::findShown(item("rewardStage"), QStringLiteral("backButton")))
                                && back->isEnabled() && testing::effectiveOpacity(back) > 0.99);
        game->screenshot(shotName(QStringLiteral("reward")));
        compareMotion("rewardStage", "opacity");
        game->click(back);
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::LevelSelection);
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        game->screenshot(shotName(QStringLiteral("board")));
    }

    // The pager slides (or, with less motion, jumps) to the other chapter
    // and back; every frame shows a board on each page in view.
    void theBoardChangesChapter()
    {
        QQuickItem* pager = item("chapterPager");
        QVERIFY(pager);
        QUORVANE_TRY_VERIFY(item("selectionBar"));
        const double pageWidth = pager->width();
        const double firstTab = item("chapterTab_1")->x(), secondTab = item("chapterTab_2")->x();
        samples.push_back({"chapterPager", "contentX", {0, pageWidth}, {}});
        samples.push_back({"selectionBar", "x", {firstTab, secondTab}, {}});
        emptyPages.clear();
        watchingPages = true;
        midSlide = QImage();

        QVERIFY(game->click("chapterTab_2"));
        // With motion, a picture taken half way.
        const auto halfWay = [&] {
            const double at = pager->property("contentX").toDouble();
            return at > pageWidth * 0.3 && at < pageWidth * 0.7;
        };
        if (!reducedMotion
            && testing::waitFor([&] { return halfWay() || pager->property("contentX").toDouble() == pageWidth; },
                                "the pager to slide")
            && halfWay())
            midSlide = game->window()->grabWindow();
        QUORVANE_TRY_VERIFY(pager->property("contentX").toDouble() == pageWidth
                                && !pager->property("moving").toBool());
        QVERIFY(game->waitUntilSettled("levelBoard_2"));
        game->screenshot(shotName(QStringLiteral("chapter-2")));
        QVERIFY(game->click("chapterTab_1"));
        QUORVANE_TRY_VERIFY(pager->property("contentX").toDouble() == 0 && !pager->property("moving").toBool());
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        watchingPages = false;

        QVERIFY2(emptyPages.isEmpty(), qPrintable(QStringLiteral("empty: ") + emptyPages.join(u", ")));
        compareMotion("chapterPager", "contentX");
        compareMotion("selectionBar", "x");
        // A picture from half way, to look at: both boards in it.
        if (!reducedMotion) {
            QVERIFY2(!midSlide.isNull(), "the pager was never seen half way");
            midSlide.save(screenshotFolder + QStringLiteral("/motion-chapter-mid-slide.png"));
        }
    }

    // The main menu, the language menu and back: each fades in and out, or
    // with less motion stands at once.
    void theMenusComeAndGo()
    {
        samples.push_back({"mainMenuLayer", "opacity", {0, 1}, {}});
        samples.push_back({"languageMenuLayer", "opacity", {0, 1}, {}});
        samples.push_back({"menuButton", "scale", {1, 0.97}, {}});
        // Held down until it has given way, as a player's press is: at once
        // with less motion.
        QVERIFY(game->waitUntilSettled("menuButton"));
        QVERIFY(game->waitUntilShown());
        const QPoint onMenuButton = testing::centreOf(item("menuButton"));
        QTest::mousePress(game->window(), Qt::LeftButton, {}, onMenuButton);
        QUORVANE_TRY_COMPARE(item("menuButton")->scale(), 0.97);
        QTest::mouseRelease(game->window(), Qt::LeftButton, {}, onMenuButton);
        QVERIFY(game->waitUntilSettled("mainMenu"));
        game->screenshot(shotName(QStringLiteral("menu")));
        QVERIFY(game->click("menuItem_language"));
        QVERIFY(game->click("menuItem_en"));
        QVERIFY(game->waitUntilSettled("mainMenu"));
        QVERIFY(game->click("menuItem_close"));
        QUORVANE_TRY_VERIFY(!item("mainMenu"));
        compareMotion("menuButton", "scale");
        compareMotion("mainMenuLayer", "opacity");
        compareMotion("languageMenuLayer", "opacity");
    }

    // The fourth level's story follows its reward screen.
    void theStoryFollowsTheFourthLevel()
    {
        QVERIFY(game->openLevel("ch1-l04", 1));
        QUORVANE_TRY_VERIFY(screen() && !screen()->isTutorialActive());
        QVERIFY(solve(QStringLiteral("ch1-l04")));
        QUORVANE_TRY_VERIFY(item("primaryButton") && item("primaryButton")->isEnabled());
        QVERIFY(game->waitUntilSettled("primaryButton"));
        QVERIFY(game->click("primaryButton"));
        QUORVANE_TRY_VERIFY(firstFragmentText.has_value());
        // The fragment's text types itself, or with less motion stands whole.
        QUORVANE_TRY_VERIFY(item("primaryButton") && testing::effectiveOpacity(item("primaryButton")) > 0.99
                                && item("primaryButton")->isEnabled());
        game->screenshot(shotName(QStringLiteral("story")));
        const QString whole = item("body")->property("text").toString();
        QVERIFY(!whole.isEmpty());
        QCOMPARE(*firstFragmentText == whole, reducedMotion);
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
