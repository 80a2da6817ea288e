// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/game/GameScreenAdapter.h"

#include "bridge/BridgeTestSupport.h"
#include "game/levels/GameLevel.h"
#include "game/solutions/LevelSolutionCatalog.h"
#include "localization/L10n.h"
#include "plugins/PluginRegistry.h"
#include "support/PixelColors.h"
#include "support/ProcessEndingMain.h"
#include "support/ScreenshotRenderer.h"
#include "support/UiModule.h"
#include "ui/bridge/QtScheduler.h"
#include "ui/feedback/GameFeedback.h"
#include "support/WaitBound.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <QQmlContext>
#include <QSize>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QVector3D>
#include <QtQml>

#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvane {
namespace {

// The screen's texts in English, by key string, as the localizer hands them over.
QByteArray englishTexts()
{
    const char* keys[] = {"chapter_1_title", "game_compare_panel_title", "game_compare_panel_subtitle",
                          "game_compare_panel_gizmo", "game_compare_panel_result", "game_compare_panel_reference",
                          "game_compare_panel_label_matched", "game_compare_panel_label_not_matched",
                          "common_next_level", "common_back_to_levels", "common_back_to_levels_hint",
                          "common_replay", "common_replay_hint", "common_continue", "story_memory_restored_title",
                          "narrative_ch1_l01_title", "narrative_ch1_l01_flavor"};
    QByteArray map = "({";
    for (const char* key : keys) {
        QByteArray text = QByteArray::fromStdString(localizedString(key, "en"));
        text.replace("\\", "\\\\").replace("\"", "\\\"").replace("\n", "\\n");
        map += QByteArray(key) + ": \"" + text + "\", ";
    }
    return map + "})";
}

// The mean lightness of a rectangle of the picture.
double meanLightness(const QImage& image, const QRect& rect)
{
    double total = 0;
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += 4)
        for (int x = rect.left(); x <= rect.right(); x += 4) {
            total += image.pixelColor(x, y).lightnessF();
            ++count;
        }
    return count ? total / count : 0;
}

// How many sampled pixels of the rectangle are strongly coloured.
int saturatedPixels(const QImage& image, const QRect& rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixelColor(x, y).hsvSaturationF() > 0.5 && image.pixelColor(x, y).valueF() > 0.4;
    return count;
}

// One level on the level screen in a real window, with the session and
// the screen adapter the game gives it.
class PlayedLevel {
public:
    explicit PlayedLevel(std::string_view levelID)
        : session_(scheduler_)
    {
        session_.controller().setBlockDefinitions(testing::builtInDefinitions());
        registry_.registerBlockPlugin(std::make_unique<DefaultBlocks>());
        session_.controller().setPaletteConfiguration(PaletteConfiguration{registry_.paletteSections()});
        const GameLevel level = *GameLevel::lookup(levelID);
        session_.setCurrentLevelIs3D(level.is3D);
        session_.captureSessionBaseline();
        sessionAdapter_.emplace(session_);
        screen_.emplace(*sessionAdapter_, scheduler_, nullptr, nullptr,
                        GameScreenFlow::Callbacks{
                            [this](const GameBackNavigationAction& action) { leaves_.push_back(action); },
                            [this] { ++completions_; }, {}, {}, {}, {}});
        screen_->setLevel(screenLevel(level), false);
        renderer_.engine().rootContext()->setContextProperty(QStringLiteral("TestScreen"), &*screen_);
    }

    static Levels::SelectedLevel screenLevel(const GameLevel& level)
    {
        return {level.chapter, level.order, level.id, localizedString(key(level.nameKey), "en"), level.targetGrid,
                level.is3D};
    }

    // Shows the screen in a window of that size; false, with error(), when it cannot.
    bool show(QSize size, const QString& pngName, bool reduceMotion = true)
    {
        const QByteArray qml = "import QtQuick\nimport Quorvane.UI\n"
                               "Item { width: " + QByteArray::number(size.width()) + "; height: "
            + QByteArray::number(size.height())
            + "\n  DesktopLayoutView { anchors.fill: parent; screen: TestScreen; reduceMotion: "
            + (reduceMotion ? "true" : "false") + ";"
              " showAxisGizmo: false\n    texts: " + englishTexts() + " } }\n";
        return renderer_.render(qml, pngName);
    }

    // One edit: the workspace becomes the reference solution of that level.
    bool build(std::string_view solvedLevelID)
    {
        const auto solution =
            session_.buildReferenceWorkspace(*LevelSolutionCatalog::solutionBlueprint(std::string(solvedLevelID)));
        if (!solution)
            return false;
        session_.recordUndoCheckpoint();
        session_.controller().setWorkspace(*solution);
        return true;
    }

    QImage grab(const QString& pngName) const
    {
        renderer_.window()->update();
        const QImage image = renderer_.window()->grabWindow();
        image.save(QDir::current().filePath(QStringLiteral("screenshots/") + pngName + QStringLiteral(".png")));
        return image;
    }

    // The scene of a picture of the compare panel.
    QObject* scene(const QString& pictureName) const
    {
        QQuickItem* picture = renderer_.item(pictureName);
        return picture ? picture->property("gameScene").value<QObject*>() : nullptr;
    }
    // Whether the picture's scene shows the screen's picture and has
    // finished moving.
    bool settled(const QString& pictureName, const PictureGrid& expected) const
    {
        QObject* shown = scene(pictureName);
        bool animating = true;
        if (!shown || !QMetaObject::invokeMethod(shown, "isAnimating", Q_RETURN_ARG(bool, animating)))
            return false;
        return !animating && shown->property("colors").value<PictureGrid>() == expected;
    }

    // Clicks the middle of the named item with the mouse; false when it is not shown.
    bool click(const QString& objectName)
    {
        QQuickItem* item = renderer_.item(objectName);
        if (!item || !item->isVisible())
            return false;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(renderer_.window(), Qt::LeftButton, {}, centre.toPoint());
        return true;
    }
    // Saves the window as it stands once it has drawn a frame since the call.
    void saveWindow(const QString& pngName)
    {
        QSignalSpy drawn(renderer_.window(), &QQuickWindow::frameSwapped);
        renderer_.window()->update();
        QVERIFY(testing::waitForSignal(drawn, "a frame of the window"));
        QVERIFY(renderer_.window()->grabWindow().save(QDir::current().filePath("screenshots/" + pngName + ".png")));
    }

    SceneViewModel& session() { return session_; }
    GameScreenAdapter& screen() { return *screen_; }
    testing::ScreenshotRenderer& renderer() { return renderer_; }
    int completions() const { return completions_; }
    const std::vector<GameBackNavigationAction>& leaves() const { return leaves_; }

private:
    testing::QuietDiagnostics quiet_;
    QtScheduler scheduler_;
    SceneViewModel session_;
    PluginRegistry registry_;
    std::optional<SessionAdapter> sessionAdapter_;
    std::optional<GameScreenAdapter> screen_;
    testing::ScreenshotRenderer renderer_;
    int completions_ = 0;
    std::vector<GameBackNavigationAction> leaves_;
};

// The opacity an item is drawn with: its own and that of every item above it.
double shownOpacity(const QQuickItem* item)
{
    double opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// How many pixels of the rectangle differ clearly between two pictures.
int changedPixels(const QImage& a, const QImage& b, const QRect& rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            count += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 30;
        }
    return count;
}

// Whether `inner` lies whole inside `outer`, both in window pixels.
bool liesWithin(const QRect& inner, const QRect& outer)
{
    return !inner.isEmpty() && outer.contains(inner);
}

class GameScreenWindowTest : public QObject {
    Q_OBJECT

private slots:
    // ch1-l01 on the screen in a real window; its reference solution built
    // through the session solves it, the Result picture takes the solved
    // picture, and the completion overlay (the level's story) covers the screen.
    void solvingTheFirstLevelOpensTheCompletionOverlay()
    {
        PlayedLevel played("ch1-l01");
        GameScreenAdapter& screen = played.screen();
        testing::ScreenshotRenderer& renderer = played.renderer();
        QVERIFY2(played.show({1400, 900}, "game-screen-playing"), qPrintable(renderer.error()));
        const QImage playing = renderer.image();
        QVERIFY(screen.isGameplayUIVisible());
        QVERIFY(!screen.isCompletionOverlayPresented());
        // The first level has a tutorial to reopen.
        QVERIFY(renderer.item("tutorialButton")->isVisible());
        QQuickItem* matchStatus = renderer.item("matchStatusText");
        QCOMPARE(matchStatus->property("text").toString(), QStringLiteral("Build until result matches reference"));

        // Before solving only the Reference shows the level's colours.
        const QRect result = renderer.itemRect("resultPicture");
        const QRect reference = renderer.itemRect("referencePicture");
        QVERIFY(!result.isEmpty() && !reference.isEmpty());
        QVERIFY2(saturatedPixels(playing, reference) > 30, "the reference picture shows no colours");
        QVERIFY2(saturatedPixels(playing, result) < saturatedPixels(playing, reference) / 4,
                 "the empty workspace's picture already shows colours");
        GameFeedback* feedback = testing::gameFeedback(renderer.engine());
        QVERIFY(feedback);
        const QString sting = QStringLiteral("sound/chapter1_sting");
        QVERIFY(!feedback->soundEffects().player(sting));

        QVERIFY(played.build("ch1-l01"));

        QUORVANE_TRY_VERIFY(screen.isCompletionOverlayPresented());
        QCOMPARE(played.completions(), 1);
        // The chapter's sting sounds as the overlay opens.
        QUORVANE_TRY_VERIFY(feedback->soundEffects().player(sting));
        QCOMPARE(matchStatus->property("text").toString(), QStringLiteral("Matches reference"));
        QVERIFY(screen.resultPicture() == screen.referencePicture());
        QUORVANE_TRY_VERIFY(renderer.item("completionOverlay")->childItems().size() > 0);
        // The level's reward screen: with reduced motion all of it shows at
        // once, in full, as soon as it has started.
        QQuickItem* swarm = nullptr;
        QUORVANE_TRY_VERIFY((swarm = renderer.item("rewardSwarm")));
        QQuickItem* reward = swarm->parentItem();
        QUORVANE_TRY_VERIFY(reward->property("isChromeRevealed").toBool());
        QUORVANE_TRY_COMPARE(shownOpacity(reward), 1.0);
        const QImage completed = played.grab("game-screen-completed");

        // The header's back button and title plate no longer show through.
        const QRect corner(0, 0, 200, 60);
        QVERIFY2(meanLightness(completed, corner) < meanLightness(playing, corner) * 0.8,
                 "the header still shows through the overlay");
        // Nor does the Reference picture's cube.
        QVERIFY2(saturatedPixels(completed, reference) < saturatedPixels(playing, reference) / 4,
                 "the compare panel still shows through the overlay");
    }

    // Solved with motion on, the level's reward screen sends a swarm of
    // points from where the Result picture lies, formed as its grid, into
    // the illustration, which then shows with the text.
    void theRewardSwarmRisesFromTheSolvedPicture()
    {
        if (!QFile::exists(QStringLiteral(":/story/story_lamp.png")))
            QVERIFY(QResource::registerResource(QStringLiteral(QUORVANE_STAND_IN_ILLUSTRATION), QStringLiteral("/story")));
        PlayedLevel played("ch1-l01");
        testing::ScreenshotRenderer& renderer = played.renderer();
        QVERIFY2(played.show({1280, 800}, "reward-swarm-playing", false), qPrintable(renderer.error()));
        QUORVANE_TRY_VERIFY(played.screen().isPanelsVisible());
        QVERIFY(played.build("ch1-l01"));
        QUORVANE_TRY_VERIFY(played.screen().isCompletionOverlayPresented());
        const QRect card = renderer.itemRect("resultCard");

        QQuickItem* swarm = nullptr;
        QUORVANE_TRY_VERIFY((swarm = renderer.item("rewardSwarm")) && swarm->isVisible());
        QQuickItem* overlay = swarm->parentItem();
        QCOMPARE(overlay->property("sourceImageFrame").toRectF().toRect(), card);
        QUORVANE_TRY_VERIFY(swarm->opacity() > 0.39);

        // The points over the card, told from the screen under them by
        // hiding the swarm for one frame; few elsewhere while the grid holds.
        const QImage with = played.grab("reward-swarm-grid");
        swarm->setVisible(false);
        const QImage without = played.grab("reward-swarm-hidden");
        swarm->setVisible(true);
        const QRect elsewhere = card.translated(-card.left() + 40, 0);
        const int onCard = changedPixels(with, without, card);
        const int offCard = changedPixels(with, without, elsewhere);
        QVERIFY2(onCard > 200 && onCard > 5 * offCard,
                 qPrintable(QStringLiteral("%1 points over the card, %2 elsewhere").arg(onCard).arg(offCard)));

        QUORVANE_TRY_VERIFY(overlay->property("hasHandledPointCloudCompletion").toBool());
        played.grab("reward-swarm-morphed");
        QUORVANE_TRY_VERIFY(overlay->property("isChromeRevealed").toBool());
        QVERIFY(overlay->property("isIllustrationRevealed").toBool());
        QVERIFY(!overlay->property("isPointCloudRevealed").toBool());
        QUORVANE_TRY_VERIFY(swarm->opacity() == 0);
        QUORVANE_TRY_COMPARE(renderer.item("primaryButton")->parentItem()->parentItem()->opacity(), 1.0);
        const QImage revealed = played.grab("reward-swarm-revealed");
        // The illustration, a template picture, is drawn in the memoir's
        // text colour, not in its own white.
        QColor brightest(Qt::black);
        const QRect illustration = renderer.itemRect("illustration");
        for (int y = illustration.top(); y <= illustration.bottom(); ++y)
            for (int x = illustration.left(); x <= illustration.right(); ++x)
                if (revealed.pixelColor(x, y).value() > brightest.value())
                    brightest = revealed.pixelColor(x, y);
        QVERIFY2(testing::near(brightest, QColor::fromRgbF(0.85f, 0.75f, 0.58f), 24), qPrintable(brightest.name()));
    }

    // Both pictures show a grid of the same shape, so their cameras stand in
    // the same place from the start, before any edit; after one the Result
    // shows the player's solid whole.
    void theResultIsFramedLikeTheReference_data()
    {
        QTest::addColumn<QString>("levelID");
        QTest::addColumn<QString>("editedInto");
        QTest::newRow("flat level") << "ch1-l01" << "ch1-l02";
        QTest::newRow("solid level") << "ch2-l01" << "ch2-l04";
    }

    void theResultIsFramedLikeTheReference()
    {
        QFETCH(QString, levelID);
        QFETCH(QString, editedInto);
        PlayedLevel played(levelID.toStdString());
        const QString name = QStringLiteral("game-screen-result-") + levelID;
        QVERIFY2(played.show({1400, 900}, name), qPrintable(played.renderer().error()));
        QObject* result = played.scene("resultPicture");
        QObject* reference = played.scene("referencePicture");
        QVERIFY(result && reference);
        QCOMPARE(result->property("cameraPosition").value<QVector3D>(),
                 reference->property("cameraPosition").value<QVector3D>());
        QCOMPARE(result->property("cameraTarget").value<QVector3D>(),
                 reference->property("cameraTarget").value<QVector3D>());

        QVERIFY(played.build(editedInto.toStdString()));
        QUORVANE_TRY_VERIFY(played.screen().resultContentVersion() > 0);
        QUORVANE_TRY_VERIFY(played.settled("resultPicture", played.screen().resultPicture()));
        QVERIFY(!played.screen().isCompletionOverlayPresented());
        const QImage edited = played.grab(name + QStringLiteral("-after-edit"));
        const QRect card = played.renderer().itemRect("resultPicture");
        // A close-up of one cell would leave the card all but colourless, or
        // fill it with one colour edge to edge.
        const double coloured = double(saturatedPixels(edited, card)) / (card.width() * card.height());
        QVERIFY2(coloured > 0.01 && coloured < 0.9, qPrintable(QStringLiteral("%1 of the card is coloured").arg(coloured)));
    }

    // Moving on to another level on the same screen shows that level's
    // picture at once, whether its workspace arrives before or after the
    // level itself.
    void anotherLevelOnTheSameScreenShowsItsOwnPicture_data()
    {
        QTest::addColumn<bool>("workspaceFirst");
        QTest::newRow("workspace, then level") << true;
        QTest::newRow("level, then workspace") << false;
    }

    void anotherLevelOnTheSameScreenShowsItsOwnPicture()
    {
        QFETCH(bool, workspaceFirst);
        PlayedLevel played("ch1-l02");
        QVERIFY2(played.show({1400, 900}, "game-screen-before-next-level"), qPrintable(played.renderer().error()));
        // Neither level has a tutorial: no button offers one.
        QVERIFY(!played.renderer().item("tutorialButton")->isVisible());
        // Another level's picture: colours that do not solve this one.
        QVERIFY(played.build("ch1-l01"));
        QUORVANE_TRY_VERIFY(played.screen().resultContentVersion() > 0);
        QUORVANE_TRY_VERIFY(played.settled("resultPicture", played.screen().resultPicture()));
        const QRect card = played.renderer().itemRect("resultPicture");
        QVERIFY2(saturatedPixels(played.grab("game-screen-before-next-level"), card) > 30,
                 "the Result shows no colours before the level changes");

        const GameLevel next = *GameLevel::lookup("ch1-l03");
        const auto nextWorkspace = [&] { played.session().controller().setWorkspace(WorkspaceModel{}); };
        if (workspaceFirst)
            nextWorkspace();
        played.screen().changeLevel(PlayedLevel::screenLevel(next), false);
        if (!workspaceFirst)
            nextWorkspace();

        QUORVANE_TRY_VERIFY(played.settled("resultPicture", played.screen().resultPicture()));
        QUORVANE_TRY_VERIFY(played.settled("referencePicture", played.screen().referencePicture()));
        QVERIFY(played.screen().referencePicture() == PictureGrid(ColorGrid{next.targetGrid.front()}));
        QCOMPARE(played.screen().levelID(), QStringLiteral("ch1-l03"));
        QVERIFY(!played.renderer().item("tutorialButton")->isVisible());
        const QImage after = played.grab(QStringLiteral("game-screen-next-level-%1").arg(workspaceFirst));
        QVERIFY2(saturatedPixels(after, played.renderer().itemRect("resultPicture")) < 30,
                 "the Result still shows the previous level's picture");
    }

    // From the game's smallest window to full HD every part of the compare
    // panel, the match status included, lies inside the panel and the window.
    void theLevelScreenFitsEveryWindowSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("smallest window") << QSize(1024, 700);
        QTest::newRow("1280 x 800") << QSize(1280, 800);
        QTest::newRow("full HD") << QSize(1920, 1080);
    }

    void theLevelScreenFitsEveryWindowSize()
    {
        QFETCH(QSize, size);
        PlayedLevel played("ch1-l01");
        testing::ScreenshotRenderer& renderer = played.renderer();
        const QString name = QStringLiteral("game-screen-%1x%2").arg(size.width()).arg(size.height());
        QVERIFY2(played.show(size, name), qPrintable(renderer.error()));
        const QRect window(QPoint(0, 0), size);
        const QRect panel = renderer.itemRect("comparePanel");
        QVERIFY2(liesWithin(panel, window), "the compare panel leaves the window");
        for (const char* part : {"resultCard", "referenceCard", "matchStatus", "gizmoToggle"})
            QVERIFY2(liesWithin(renderer.itemRect(part), panel), part);
        for (const char* part : {"palettePanel", "canvasPanel", "header"})
            QVERIFY2(liesWithin(renderer.itemRect(part), window), part);
        // The status's text is drawn whole, not cut by the row it sits in.
        QVERIFY(liesWithin(renderer.itemRect("matchStatusText"), renderer.itemRect("matchStatus")));
        QVERIFY2(saturatedPixels(renderer.image(), renderer.itemRect("referencePicture")) > 30,
                 "the reference picture shows no colours");
    }

    // Back with an unsaved change raises the leave question; each of its
    // answers, clicked in the window, reaches the screen as itself.
    void theLeaveQuestionAnswersAsClicked_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("leftAs"); // a GameBackNavigationAction::Kind, or -1 for staying
        QTest::newRow("save and leave") << "saveAndLeaveButton" << int(GameBackNavigationAction::Kind::saveAndLeave);
        QTest::newRow("leave without saving")
            << "leaveWithoutSavingButton" << int(GameBackNavigationAction::Kind::discardAndLeave);
        QTest::newRow("stay") << "stayButton" << -1;
        QTest::newRow("escape") << "" << -1;
    }
    void theLeaveQuestionAnswersAsClicked()
    {
        QFETCH(QString, answer);
        QFETCH(int, leftAs);
        PlayedLevel played("ch1-l01");
        QVERIFY2(played.show({1400, 900}, "game-screen-leave-question"), qPrintable(played.renderer().error()));
        testing::placeBlock(played.session().controller(), "Color", {120, 120});
        QVERIFY(played.session().hasUnsavedChanges());

        QVERIFY(played.click("backButton"));
        QUORVANE_TRY_VERIFY(played.screen().isBackConfirmationPresented());
        QUORVANE_TRY_VERIFY(played.renderer().item("saveAndLeaveButton")
                            && played.renderer().item("saveAndLeaveButton")->isVisible());
        if (QTest::currentDataTag() == QByteArray("save and leave"))
            played.saveWindow("game-screen-leave-question");

        if (answer.isEmpty())
            QTest::keyClick(played.renderer().window(), Qt::Key_Escape);
        else
            QVERIFY(played.click(answer));

        QUORVANE_TRY_VERIFY(!played.screen().isBackConfirmationPresented());
        if (leftAs < 0) {
            QVERIFY(played.leaves().empty());
            QUORVANE_TRY_VERIFY(!played.renderer().item("saveAndLeaveButton"));
        } else {
            QCOMPARE(played.leaves().size(), std::size_t(1));
            QCOMPARE(int(played.leaves().front().kind), leftAs);
        }
        if (leftAs == int(GameBackNavigationAction::Kind::saveAndLeave)) {
            QVERIFY(played.leaves().front().workspace);
            QCOMPARE(played.leaves().front().workspace->blocks.size(), std::size_t(1));
        }
    }

    // The hint button asks for the next step; the banner then comes down over
    // the canvas with the hint's sentence, and goes with the next edit.
    void theHintButtonShowsTheHintBanner()
    {
        PlayedLevel played("ch1-l01");
        QVERIFY2(played.show({1400, 900}, "game-screen-hint"), qPrintable(played.renderer().error()));
        QQuickItem* banner = played.renderer().item("hintBanner");
        QVERIFY(banner);
        QVERIFY(!banner->isVisible());

        QVERIFY(played.click("hintButton"));
        QUORVANE_TRY_VERIFY(played.session().activeHint().get().has_value());
        const QString message = QString::fromStdString(played.session().activeHint().get()->message);
        QVERIFY(!message.isEmpty());
        QUORVANE_TRY_COMPARE(banner->opacity(), 1.0);
        QVERIFY(banner->isVisible());
        QCOMPARE(testing::findItem(*banner, "hintMessage")->property("text").toString(), message);
        QQuickItem* canvas = played.renderer().item("canvasPanel");
        const QRectF canvasFrame = canvas->mapRectToScene(QRectF(0, 0, canvas->width(), canvas->height()));
        QUORVANE_TRY_VERIFY(canvasFrame.contains(banner->mapRectToScene(QRectF(0, 0, banner->width(), banner->height()))));
        played.saveWindow("game-screen-hint");

        testing::placeBlock(played.session().controller(), "Color", {120, 120});
        QUORVANE_TRY_COMPARE(banner->opacity(), 0.0);
        QVERIFY(!banner->isVisible());
    }
};

} // namespace
} // namespace quorvane

QUORVANE_TEST_MAIN_ENDING_PROCESS(QGuiApplication, quorvane::GameScreenWindowTest)
#include "GameScreenWindowTest.moc"
