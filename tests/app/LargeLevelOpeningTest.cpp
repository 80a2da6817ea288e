// SPDX-License-Identifier: GPL-3.0-or-later
// The largest level, ch2-l16 with its reference solution kept (256 blocks in
// 16 trees), opened from its slot on the chapter 2 board in the game's real
// window under Xvfb, as a returning player with every level solved opens it.
// Once the screen has settled, every block of the level has its view on the
// canvas, drawn in full and wholly in view, and a colour picked by mouse right after reaches the
// Result picture. While the picker is open, the trees it leaves in view are
// still drawn, and the level's picture under it goes as it closes. A click
// on a colour closes the picker at once, and a tap on the block right after,
// before anything queued has run, opens it again. Once the picker has gone,
// the screen holds an offscreen picture only where one shows.
// Screenshots go to <build>/screenshots/opening.
#include "RootNavigationAdapter.h"
#include "support/DataFolder.h"
#include "support/FreshHomeRun.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "ui/bridge/BlockDisplayValue.h"
#include "ui/bridge/ModelConversions.h"
#include "ui/game/GameScreenAdapter.h"

#pragma push_macro("emit")
#undef emit
#include "core/Scheduler.h"
#include "core/Uuid.h"
#include "game/levels/GameLevel.h"
#include "game/progress/PlayerProgressStore.h"
#include "game/progress/TutorialProgressStore.h"
#include "game/session/SceneViewModel.h"
#include "game/solutions/LevelSolutionCatalog.h"
#include "plugins/DefaultBlocks.h"
#pragma pop_macro("emit")
#include "support/WaitBound.h"

#include <QMouseEvent>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using testing::dataFolder;
using testing::findShown;
using testing::sceneRect;

using Screen = RootNavigationAdapter::Screen;

const std::string largestLevel = "ch2-l16";

bool isBlockView(const QQuickItem* item)
{
    return std::strncmp(item->metaObject()->className(), "BlockView_QMLTYPE", 17) == 0;
}

// The block whose view holds the item; nothing outside any block's view.
std::optional<Uuid> blockHolding(const QQuickItem* item)
{
    while (item && !isBlockView(item))
        item = item->parentItem();
    return item ? Uuid::fromString(item->property("blockId").toString().toStdString()) : std::nullopt;
}

// Whether the item is visible and nothing from it up to the window fades it.
bool drawnInFull(const QQuickItem* item)
{
    double opacity = 1;
    for (; item; item = item->parentItem()) {
        if (!item->isVisible())
            return false;
        opacity *= item->opacity();
    }
    return opacity > 0.999;
}

// The blocks whose views under the item are drawn in full, each tree's
// picture too (a tree drawn through a picture of its own is hidden itself).
std::set<QString> blocksDrawnInFull(QQuickItem* canvas)
{
    std::vector<QQuickItem*> views;
    std::set<const QQuickItem*> picturedTrees;
    std::vector<QQuickItem*> pending{canvas};
    while (!pending.empty()) {
        QQuickItem* item = pending.back();
        pending.pop_back();
        if (isBlockView(item))
            views.push_back(item);
        else if (item->inherits("QQuickShaderEffectSource") && drawnInFull(item))
            picturedTrees.insert(item->property("sourceItem").value<QQuickItem*>());
        const QList<QQuickItem*> children = item->childItems();
        pending.insert(pending.end(), children.begin(), children.end());
    }
    std::set<QString> drawn;
    for (const QQuickItem* view : views) {
        const QQuickItem* tree = view;
        for (const QQuickItem* each = view->parentItem(); each; each = each->parentItem())
            if (isBlockView(each))
                tree = each;
        if (drawnInFull(view) && picturedTrees.count(tree))
            drawn.insert(view->property("blockId").toString());
    }
    return drawn;
}

// How many trees of block views under the canvas stick out of it.
int treesOutside(QQuickItem* canvas)
{
    const QRectF bounds = sceneRect(canvas);
    int outside = 0;
    std::vector<QQuickItem*> pending{canvas};
    while (!pending.empty()) {
        QQuickItem* item = pending.back();
        pending.pop_back();
        if (isBlockView(item)) {
            outside += !bounds.contains(sceneRect(item));
            continue;
        }
        const QList<QQuickItem*> children = item->childItems();
        pending.insert(pending.end(), children.begin(), children.end());
    }
    return outside;
}

// The root blocks' views under the item.
std::vector<QQuickItem*> rootViews(QQuickItem* item)
{
    if (isBlockView(item))
        return {item};
    std::vector<QQuickItem*> views;
    for (QQuickItem* child : item->childItems()) {
        const std::vector<QQuickItem*> inside = rootViews(child);
        views.insert(views.end(), inside.begin(), inside.end());
    }
    return views;
}

// How far apart two colours are, the largest of the channels' differences.
int colourDistance(QRgb one, QRgb other)
{
    return std::max({std::abs(qRed(one) - qRed(other)), std::abs(qGreen(one) - qGreen(other)),
                     std::abs(qBlue(one) - qBlue(other))});
}

// The pictures of at least half the window's size under the item: each
// holds a texture, a depth buffer and a renderer of that size once drawn.
int windowSizedPictures(QQuickItem* item)
{
    int count = 0;
    const QSizeF half = item->window()->size() / 2.0;
    std::vector<QQuickItem*> pending{item};
    while (!pending.empty()) {
        QQuickItem* each = pending.back();
        pending.pop_back();
        count += each->inherits("QQuickShaderEffectSource") && each->width() >= half.width()
            && each->height() >= half.height();
        const QList<QQuickItem*> children = each->childItems();
        pending.insert(pending.end(), children.begin(), children.end());
    }
    return count;
}

// The items under root that pass the test.
template <class Test>
std::vector<QQuickItem*> itemsWhere(QQuickItem* root, Test test)
{
    std::vector<QQuickItem*> found;
    std::vector<QQuickItem*> pending{root};
    while (!pending.empty()) {
        QQuickItem* item = pending.back();
        pending.pop_back();
        if (test(item))
            found.push_back(item);
        const QList<QQuickItem*> children = item->childItems();
        pending.insert(pending.end(), children.begin(), children.end());
    }
    return found;
}

// Whether the item holds a picture of its own, drawn offscreen: an enabled
// layer, or a ShaderEffectSource given something to draw. Either keeps a
// texture and a renderer for as long as it exists, shown or not.
bool holdsPicture(const QQuickItem* item)
{
    const auto layered = [](const QQuickItem* each) {
        const QObject* layer = each->property("layer").value<QObject*>();
        return layer && layer->property("enabled").toBool();
    };
    if (layered(item))
        return true;
    // An enabled layer draws through a hidden source of its own beside the
    // item: counted once, as the item's.
    const QQuickItem* source = item->inherits("QQuickShaderEffectSource")
        ? item->property("sourceItem").value<QQuickItem*>()
        : nullptr;
    return source && !layered(source);
}

// Where an item lies, by its own and its ancestors' names or types.
QString pathOf(const QQuickItem* item)
{
    QStringList names;
    for (; item && names.size() < 6; item = item->parentItem())
        names << (item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : item->objectName());
    return names.join(QStringLiteral(" < "));
}

// A press and a release at the item's centre, delivered at once with no turn
// of the event loop after them: what they queue has not run when it returns.
void clickAtOnce(QQuickWindow* window, const QQuickItem* item)
{
    const QPointF at = sceneRect(item).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, window->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
        QCoreApplication::sendEvent(window, &event);
    }
}

class LargeLevelOpened : public testing::GamePhase {
    Q_OBJECT

    const WorkspaceModel& workspace() const { return screen()->session()->session().controller().workspace().get(); }

    std::set<QString> blockIDs() const
    {
        std::set<QString> ids;
        for (const auto& [id, block] : workspace().blocks)
            ids.insert(QString::fromStdString(id.toString()));
        return ids;
    }

    // Every level solved and its tutorial seen; the largest keeps its
    // reference solution as its solution, so it opens with its blocks.
    static void saveEveryLevelSolved()
    {
        const std::string folder = dataFolder().absolutePath().toStdString();
        PlayerProgressStore progress(folder);
        TutorialProgressStore tutorials(folder);
        std::set<std::string> all;
        for (const GameLevel& level : GameLevel::allLevels()) {
            all.insert(level.id);
            tutorials.markSeen(level.id);
        }
        tutorials.save();
        progress.state().completedLevelIDs = std::move(all);
        ManualScheduler scheduler;
        SceneViewModel builder(scheduler);
        const DefaultBlocks blocks;
        builder.controller().setBlockDefinitions({blocks.definitionMap().begin(), blocks.definitionMap().end()});
        progress.markCompleted(largestLevel,
                               *builder.buildReferenceWorkspace(*LevelSolutionCatalog::solutionBlueprint(largestLevel)));
    }

private slots:
    void cleanup()
    {
        if (QTest::currentTestFailed() && game && game->window())
            game->screenshot(QStringLiteral("failed-") + QString::fromLatin1(QTest::currentTestFunction()));
    }

    void initTestCase()
    {
        saveEveryLevelSolved();
        QVERIFY(start(QStringLiteral(QUORVANE_SCREENSHOT_DIR)));
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
        QVERIFY(game->click("chapterTab_2"));
        // The chapter's page slides in from the side.
        QUORVANE_TRY_VERIFY(game->find("levelBoard_2") && std::abs(sceneRect(game->find("levelBoard_2")).x()) < 1);
        QVERIFY(game->waitUntilSettled("levelBoard_2"));
    }

    void everyBlockIsDrawnInFullOnceTheScreenSettles()
    {
        QVERIFY(game->openLevelFromBoard(2, 15));
        QCOMPARE(game->navigation()->playingLevel().levelID(), QString::fromStdString(largestLevel));
        const std::set<QString> ids = blockIDs();
        QCOMPARE(int(ids.size()), 256);
        for (const char* panel : {"palettePanel", "canvasPanel", "comparePanel"})
            QVERIFY2(game->waitUntilSettled(panel), panel);
        QUORVANE_TRY_VERIFY(blocksDrawnInFull(game->find("canvasPanel")) == ids);
        // Fitted to the trees as they measure: each lies wholly on the canvas.
        QUORVANE_TRY_COMPARE(treesOutside(game->find("workspace_canvas")), 0);
        game->screenshot(QStringLiteral("opened"));
    }

    // The Color block nearest the canvas's top left, picked by mouse: its
    // colour changes and the Result picture on screen with it.
    void aColourPickedRightAfterReachesThePicture()
    {
        QQuickItem* swatch = findShown(game->find("canvasPanel"), QStringLiteral("colorSwatch"));
        QVERIFY(swatch);
        const std::optional<Uuid> blockID = blockHolding(swatch);
        QVERIFY(blockID);
        const auto colour = [&] { return swatchColor(*workspace().block(*blockID), workspace()); };
        const BasicColor picked = colour() == BasicColor::white ? BasicColor::black : BasicColor::white;
        const std::string pickedSwatch = "swatch " + std::string(rawValue(picked));

        const QRect picture = sceneRect(game->find("resultPicture")).toRect();
        const QImage pictureBefore = game->screenshot(QStringLiteral("before-edit")).copy(picture);
        game->click(swatch);
        QVERIFY(game->click(pickedSwatch.c_str()));
        QUORVANE_TRY_VERIFY(colour() == picked);
        QUORVANE_TRY_VERIFY(game->screenshot(QStringLiteral("after-edit")).copy(picture) != pictureBefore);
    }

    // While the picker stands over the canvas, the trees it leaves in view
    // are still drawn: each still stands out from the canvas beside it, by
    // no less than the picker's dimming leaves of it.
    void theTreesStayDrawnUnderThePicker()
    {
        QQuickItem* swatch = findShown(game->find("canvasPanel"), QStringLiteral("colorSwatch"));
        QVERIFY(swatch);
        const std::vector<QQuickItem*> views = rootViews(game->find("workspace_canvas"));
        QCOMPARE(int(views.size()), 16);
        // A point on each tree's top band, left of its swatch, and one on
        // the canvas left of the tree.
        const auto samplePoints = [](const QQuickItem* view) {
            const QRectF frame = sceneRect(view);
            return std::pair(QPointF(frame.left() + frame.width() * 0.15, frame.top() + 4).toPoint(),
                             QPointF(frame.left() - 20, frame.center().y()).toPoint());
        };
        const QImage before = game->screenshot(QStringLiteral("before-picker"));

        game->click(swatch);
        QVERIFY(game->waitUntilSettled("swatch red"));
        const QQuickItem* sheet = game->find("swatch red");
        while (sheet->parentItem() && !sheet->parentItem()->inherits("QQuickOverlay"))
            sheet = sheet->parentItem();
        const QRectF sheetFrame = sceneRect(sheet);
        const QImage during = game->screenshot(QStringLiteral("picker-open"));
        int compared = 0;
        for (const QQuickItem* view : views) {
            const auto [onTree, beside] = samplePoints(view);
            if (sheetFrame.adjusted(-10, -10, 10, 10).contains(onTree)
                || sheetFrame.adjusted(-10, -10, 10, 10).contains(beside))
                continue;
            const int contrastBefore = colourDistance(before.pixel(onTree), before.pixel(beside));
            const int contrastDuring = colourDistance(during.pixel(onTree), during.pixel(beside));
            QVERIFY2(contrastBefore > 40, qPrintable(QStringLiteral("%1 before").arg(contrastBefore)));
            QVERIFY2(contrastDuring * 3 > contrastBefore,
                     qPrintable(QStringLiteral("%1 before, %2 under the picker").arg(contrastBefore).arg(contrastDuring)));
            ++compared;
        }
        QVERIFY(compared >= 6);
        QTest::keyClick(game->window(), Qt::Key_Escape);
        QUORVANE_TRY_VERIFY(!game->find("swatch red"));
    }

    // The level's picture under the picker is made as the picker comes and
    // let go as it closes, with everything it holds: opened and closed
    // again, the level keeps no window-sized picture it did not have before.
    void theLevelsPictureUnderThePickerGoesWithIt()
    {
        QQuickItem* swatch = findShown(game->find("canvasPanel"), QStringLiteral("colorSwatch"));
        QVERIFY(swatch);
        QQuickItem* root = game->window()->contentItem();
        const int before = windowSizedPictures(root);
        for (int round = 0; round < 2; ++round) {
            game->click(swatch);
            QVERIFY(game->waitUntilSettled("swatch red"));
            QCOMPARE(windowSizedPictures(root), before + 1);
            QTest::keyClick(game->window(), Qt::Key_Escape);
            QUORVANE_TRY_VERIFY(!game->find("swatch red"));
            QUORVANE_TRY_COMPARE(windowSizedPictures(root), before);
        }
        game->screenshot(QStringLiteral("picker-closed"));
    }

    // One click on a colour in the picker: the edit is made and the picker
    // gone by the time the click returns; the block's swatch and the Result
    // picture follow. A tap on the block's swatch at once after, before
    // anything the first click queued has run, opens the picker again, and
    // its colour is the next edit.
    void eachColourClickClosesThePickerAndATapRightAfterOpensItAgain()
    {
        QQuickItem* swatch = findShown(game->find("canvasPanel"), QStringLiteral("colorSwatch"));
        QVERIFY(swatch);
        const std::optional<Uuid> blockID = blockHolding(swatch);
        QVERIFY(blockID);
        const auto colour = [&] { return swatchColor(*workspace().block(*blockID), workspace()); };
        const BasicColor first = colour() == BasicColor::red ? BasicColor::blue : BasicColor::red;
        const BasicColor second = BasicColor::yellow;
        const auto pickerSwatch = [](BasicColor each) { return "swatch " + std::string(rawValue(each)); };

        const QRect picture = sceneRect(game->find("resultPicture")).toRect();
        const QImage pictureBefore = game->screenshot(QStringLiteral("before-picking")).copy(picture);
        game->click(swatch);
        QVERIFY(game->waitUntilSettled(pickerSwatch(first).c_str()));
        game->click(game->find(pickerSwatch(first).c_str()));
        QCOMPARE(colour(), first);
        QVERIFY(!game->find(pickerSwatch(first).c_str()));
        QUORVANE_TRY_COMPARE(swatch->property("color").value<QColor>(), toQColor(first));
        QUORVANE_TRY_VERIFY(game->screenshot(QStringLiteral("first-picked")).copy(picture) != pictureBefore);

        game->click(swatch);
        QVERIFY(game->waitUntilSettled(pickerSwatch(second).c_str()));
        clickAtOnce(game->window(), game->find(pickerSwatch(second).c_str()));
        QCOMPARE(colour(), second);
        clickAtOnce(game->window(), swatch);
        QUORVANE_TRY_VERIFY(game->find(pickerSwatch(first).c_str()));
        game->screenshot(QStringLiteral("picker-again"));
        QVERIFY(game->waitUntilSettled(pickerSwatch(first).c_str()));
        game->click(game->find(pickerSwatch(first).c_str()));
        QCOMPARE(colour(), first);
        QVERIFY(!game->find(pickerSwatch(first).c_str()));
        QUORVANE_TRY_COMPARE(swatch->property("color").value<QColor>(), toQColor(first));
    }

    // Once the picker has come and gone, as after a player's edits, the level
    // screen holds a picture only where one shows (each tree's, the glass
    // panels' cut corners): none for a blur or a glow it does not draw, and
    // the scores button over it keeps no picture of itself.
    void picturesAreHeldOnlyWhereTheyShow()
    {
        QQuickItem* screen = game->find("gameScreen");
        QVERIFY(screen);
        QUORVANE_TRY_VERIFY(!game->find("gameplayPicture"));
        const std::vector<QQuickItem*> holders = itemsWhere(screen, holdsPicture);
        QStringList hidden;
        for (const QQuickItem* holder : holders)
            if (testing::effectiveOpacity(holder) <= 0)
                hidden << pathOf(holder);
        QVERIFY2(hidden.isEmpty(), qPrintable(QStringLiteral("pictures held but not shown: ") + hidden.join(QStringLiteral("; "))));
        // The trees' pictures are among those found.
        QCOMPARE(std::count_if(holders.begin(), holders.end(),
                               [](const QQuickItem* each) { return each->inherits("QQuickShaderEffectSource"); }),
                 16);

        const std::vector<QQuickItem*> accessPoints = itemsWhere(game->window()->contentItem(), [](const QQuickItem* each) {
            return std::strncmp(each->metaObject()->className(), "AccessPointView", 15) == 0;
        });
        QCOMPARE(int(accessPoints.size()), 1);
        QStringList kept;
        for (const QQuickItem* each : itemsWhere(accessPoints.front(), [](const QQuickItem* item) {
                 return item->inherits("QQuickShaderEffectSource");
             }))
            kept << pathOf(each);
        QVERIFY2(kept.isEmpty(), qPrintable(QStringLiteral("the scores button keeps pictures: ") + kept.join(QStringLiteral("; "))));
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOnFreshHome<quorvane::LargeLevelOpened>(argc, argv);
}

#include "LargeLevelOpeningTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
