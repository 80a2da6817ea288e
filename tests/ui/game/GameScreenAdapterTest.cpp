// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/game/GameScreenAdapter.h"

#include "bridge/BridgeTestSupport.h"
#include "game/levels/GameLevel.h"
#include "game/solutions/LevelSolutionCatalog.h"
#include "plugins/PluginRegistry.h"
#include "support/WaitBound.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace quorvane {
namespace {

using namespace std::chrono_literals;

// Stands in for the application's music player: the same invokables.
class RecordingPlayer : public QObject {
    Q_OBJECT

public:
    // Kept in the order of the calls, which the tests compare as a whole. Showing the screen may
    // already add entries, so a test clears the list before the part it is about.
    QStringList calls;

    // The screen is given its player as a plain QObject, so these are reached by name through the
    // meta-object; renaming one breaks the call at run time and not at build time.
    Q_INVOKABLE void startBackgroundMusic() { calls << "start"; }
    Q_INVOKABLE void stopBackgroundMusic() { calls << "stop"; }
    Q_INVOKABLE void stopResultLayer() { calls << "stopResult"; }
    // The delay becomes part of the entry, so 2000 is recorded as "resultAfter2000" and one list
    // comparison checks order and timing together.
    Q_INVOKABLE void scheduleResultLayer(int milliseconds) { calls << QString("resultAfter%1").arg(milliseconds); }
};

// The id must be one the game has, since the lookup is dereferenced unchecked. Every level gets
// the name "Name", which keeps the expected labels free of the real level names.
Levels::SelectedLevel levelOf(const std::string& id)
{
    const GameLevel level = *GameLevel::lookup(id);
    return {level.chapter, level.order, level.id, "Name", level.targetGrid, level.is3D};
}

// The screen on ch1-l01 over a session of the built-in blocks, shown.
struct ScreenScene {
    // Members are built from the top down and destroyed from the bottom up. The session needs the
    // scheduler, the adapter needs the session, and the screen needs all of them and the player,
    // so the order of these declarations matters.
    testing::QuietDiagnostics quiet;
    // Time moves only when a test advances it, so delays are checked to the millisecond without
    // waiting for them.
    ManualScheduler scheduler;
    SceneViewModel session{scheduler};
    SessionAdapter sessionAdapter{session};
    RecordingPlayer player;
    std::vector<GameBackNavigationAction> leaves;
    int completions = 0;
    // Made in the constructor's body, once the session has its blocks and baseline, and declared
    // last so that it goes before everything it refers to.
    std::unique_ptr<GameScreenAdapter> screen;

    // Takes any QObject as the player, or null, for the tests of a missing or unsuitable one.
    explicit ScreenScene(QObject* music)
    {
        session.controller().setBlockDefinitions(testing::builtInDefinitions());
        session.setCurrentLevelIs3D(false);
        session.captureSessionBaseline();
        // The callbacks hold this, so a scene has to stay where it was built. Leaving and
        // completing are recorded; the remaining callbacks are left empty.
        screen = std::make_unique<GameScreenAdapter>(
            sessionAdapter, scheduler, music, nullptr,
            GameScreenFlow::Callbacks{[this](const GameBackNavigationAction& action) { leaves.push_back(action); },
                                      [this] { ++completions; }, {}, {}, {}, {}});
        screen->setLevel(levelOf("ch1-l01"), false);
        screen->handleAppear();
        // Delivers what setting the level and appearing have queued, so that a test starts from a
        // settled screen.
        QCoreApplication::processEvents();
    }
    ScreenScene()
        : ScreenScene(&player)
    {
    }

    // Always the solution of ch1-l01, the level the constructor sets. After a change of level it
    // would no longer solve what is on the screen.
    WorkspaceModel solution()
    {
        return *session.buildReferenceWorkspace(*LevelSolutionCatalog::solutionBlueprint("ch1-l01"));
    }
};

using Step = std::function<void(ScreenScene&)>;

// A spy on each change signal the adapter declares, by name.
class ScreenSignals {
public:
    // The spies come from the meta-object rather than from a written list, so a signal added to
    // the adapter is watched at once and has to be accounted for in the table of expected signals.
    explicit ScreenSignals(GameScreenAdapter& screen)
    {
        const QMetaObject& meta = GameScreenAdapter::staticMetaObject;
        // Starting at methodOffset() leaves out what QObject itself declares, such as destroyed
        // and objectNameChanged.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() == QMetaMethod::Signal)
                spies_.emplace(QString::fromLatin1(method.name()), std::make_unique<QSignalSpy>(&screen, method));
        }
    }

    // Tells which signals came, not how often. The names come out in the map's sorted order, so an
    // expected list must be alphabetical: "hintAnnounced" before "hintChanged".
    QStringList heard() const
    {
        QStringList names;
        for (const auto& [name, spy] : spies_)
            if (!spy->isEmpty())
                names << name;
        return names;
    }
    QStringList all() const
    {
        QStringList names;
        for (const auto& entry : spies_)
            names << entry.first;
        return names;
    }

private:
    // Keyed by name alone: of two overloads with one name only the first would keep its spy.
    // QSignalSpy cannot be copied, hence the pointers.
    std::map<QString, std::unique_ptr<QSignalSpy>> spies_;
};

} // namespace
} // namespace quorvane

// The macro has to stand at global scope and before the first use of Step as a test column, which
// is why the namespaces are closed above and opened again below.
Q_DECLARE_METATYPE(quorvane::Step)

namespace quorvane {
namespace {

// Each test works on fresh scenes. Two kinds of waiting have to be served separately: work queued
// on Qt's event loop runs with processEvents(), and timed work runs only when the scene's
// scheduler is advanced or told to run what is due. A step that forgets one of them sees the state
// from before the change.
class GameScreenAdapterTest : public QObject {
    Q_OBJECT

private slots:
    // Which of the adapter's signals each change of the session, the level
    // or the shell's inputs raises; every other signal stays silent, so a
    // view bound to a property hears of its changes and of nothing else.
    void eachChangeRaisesItsSignals_data()
    {
        // The prepare step runs before the spies are attached and the change step after, so only
        // the signals of the latter count.
        QTest::addColumn<Step>("prepare");
        QTest::addColumn<Step>("change");
        QTest::addColumn<QStringList>("heard");
        const Step nothing = [](ScreenScene&) {};
        // Copied into the steps that use it, because they run after this function has returned.
        const auto submitted = GameCenterSubmissionResult::of(GameCenterSubmissionResult::Kind::submitted);

        QTest::newRow("a hint") << nothing
                                << Step([](ScreenScene& s) { s.session.setActiveHint(HintResult::addColorBlock()); })
                                << QStringList{"hintAnnounced", "hintChanged"};
        // Writing an equal hint still raises hintChanged; only the announcement is held back.
        QTest::newRow("the same hint again")
            << Step([](ScreenScene& s) { s.session.setActiveHint(HintResult::addColorBlock()); })
            << Step([](ScreenScene& s) { s.session.setActiveHint(HintResult::addColorBlock()); })
            << QStringList{"hintChanged"};
        QTest::newRow("the hint goes")
            << Step([](ScreenScene& s) { s.session.setActiveHint(HintResult::addColorBlock()); })
            << Step([](ScreenScene& s) { s.session.setActiveHint(std::nullopt); }) << QStringList{"hintChanged"};
        QTest::newRow("a block added")
            << nothing << Step([](ScreenScene& s) { s.session.setLastAddedBlockID(Uuid::random()); })
            << QStringList{"lastAddedBlockIDChanged"};
        QTest::newRow("the palette's blocks")
            << nothing
            << Step([](ScreenScene& s) { s.session.setVisiblePaletteBlockNames(std::set<std::string>{"Color"}); })
            << QStringList{"paletteChanged"};
        QTest::newRow("the palette's sections")
            << nothing
            << Step([](ScreenScene& s) {
                   PluginRegistry registry;
                   registry.registerBlockPlugin(std::make_unique<DefaultBlocks>());
                   s.session.controller().setPaletteConfiguration(PaletteConfiguration{registry.paletteSections()});
               })
            << QStringList{"paletteChanged"};
        QTest::newRow("the score submission's outcome")
            << nothing << Step([submitted](ScreenScene& s) { s.screen->setGameCenterSubmissionResult(submitted); })
            << QStringList{"gameCenterStatusLineChanged"};
        QTest::newRow("the same outcome again")
            << Step([submitted](ScreenScene& s) { s.screen->setGameCenterSubmissionResult(submitted); })
            << Step([submitted](ScreenScene& s) { s.screen->setGameCenterSubmissionResult(submitted); })
            << QStringList{};
        QTest::newRow("reduced motion") << nothing << Step([](ScreenScene& s) { s.screen->setReduceMotion(true); })
                                        << QStringList{"reduceMotionChanged"};
        // Rests on reduced motion being off in a new screen, so that setting false changes
        // nothing.
        QTest::newRow("reduced motion unchanged")
            << nothing << Step([](ScreenScene& s) { s.screen->setReduceMotion(false); }) << QStringList{};
        QTest::newRow("the tutorial opens")
            << nothing
            << Step([](ScreenScene& s) {
                   s.screen->handleHeaderEvent(GameScreenAdapter::HeaderEvent::DidTapTutorial);
               })
            << QStringList{"stateChanged"};
        // An edit clears a shown hint; with none shown the hint's views,
        // every block on the canvas among them, hear nothing of it.
        QTest::newRow("an edit that changes the picture")
            << nothing << Step([](ScreenScene& s) { s.session.controller().setWorkspace(s.solution()); })
            << QStringList{"resultPictureChanged", "stateChanged"};
        QTest::newRow("an edit while a hint shows")
            << Step([](ScreenScene& s) { s.session.setActiveHint(HintResult::addColorBlock()); })
            << Step([](ScreenScene& s) { s.session.controller().setWorkspace(s.solution()); })
            << QStringList{"hintChanged", "resultPictureChanged", "stateChanged"};
        // The hint's signal is expected although no hint was showing: unlike an edit, a change of
        // level raises it regardless.
        QTest::newRow("the next level")
            << nothing
            << Step([](ScreenScene& s) { s.screen->changeLevel(levelOf("ch1-l02"), false); })
            << QStringList{"hintChanged", "levelChanged", "stateChanged"};
    }
    void eachChangeRaisesItsSignals()
    {
        QFETCH(Step, prepare);
        QFETCH(Step, change);
        QFETCH(QStringList, heard);
        ScreenScene scene;
        prepare(scene);
        // Signals still queued from the preparation must be delivered before the spies exist, or
        // they would be counted as the change's own.
        QCoreApplication::processEvents();
        ScreenSignals signals_(*scene.screen);
        // Catches a misspelt or renamed signal in the table by its name, before the comparison of
        // whole lists.
        for (const QString& name : heard)
            QVERIFY2(signals_.all().contains(name), qPrintable(name));

        change(scene);
        // Some signals come only on a turn of the event loop, so the spies are read after it.
        QCoreApplication::processEvents();

        QCOMPARE(signals_.heard(), heard);
    }

    // What the screen shows of the level it is given: the header's words
    // (the chapter's title, else its number, then the level's number and
    // name), whether the hint and tutorial buttons work, and the target and
    // the player's picture, a flat level's first layer only.
    void theScreenShowsTheLevelItIsGiven_data()
    {
        QTest::addColumn<QString>("levelID");
        QTest::addColumn<QString>("chapterTitleKey");
        // The same level is asked for its label twice: once with a chapter title, which takes the
        // place of the number, and once with an empty one, which falls back to "Chapter 1".
        QTest::addColumn<QString>("titledLabel");
        QTest::addColumn<QString>("untitledLabel");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<bool>("tutorial");
        QTest::addColumn<int>("referenceLayers");
        QTest::addColumn<int>("resultLayers");
        QTest::newRow("first level") << "ch1-l01" << "chapter_1_title" << "Title, Level 1, Name"
                                     << "Chapter 1, Level 1, Name" << true << true << 1 << 1;
        QTest::newRow("flat, no tutorial") << "ch1-l07" << "chapter_1_title" << "Title, Level 7, Name"
                                           << "Chapter 1, Level 7, Name" << true << false << 1 << 1;
        QTest::newRow("first solid") << "ch2-l01" << "chapter_2_title" << "Title, Level 1, Name"
                                     << "Chapter 2, Level 1, Name" << true << true << 16 << 16;
        QTest::newRow("solid, no tutorial") << "ch2-l12" << "chapter_2_title" << "Title, Level 12, Name"
                                            << "Chapter 2, Level 12, Name" << true << false << 16 << 16;
        // An empty target grid gives 0 reference layers, while the player's picture still has 16,
        // as the level is marked as 3D. Having no such level in the game also turns off hint and
        // tutorial.
        QTest::newRow("a level the game lacks") << "ch3-l02" << "chapter_3_title" << "Title, Level 2, Name"
                                                << "Chapter 3, Level 2, Name" << false << false << 0 << 16;
    }
    void theScreenShowsTheLevelItIsGiven()
    {
        QFETCH(QString, levelID);
        QFETCH(QString, chapterTitleKey);
        QFETCH(QString, titledLabel);
        QFETCH(QString, untitledLabel);
        QFETCH(bool, hint);
        QFETCH(bool, tutorial);
        QFETCH(int, referenceLayers);
        QFETCH(int, resultLayers);
        ScreenScene scene;
        // Empty for ch3-l02, so it may be dereferenced only in rows that have a reference picture.
        const auto known = GameLevel::lookup(levelID.toStdString());
        // ch3-l02 is put together by hand, since levelOf() requires a level the game has.
        const Levels::SelectedLevel level = levelID == "ch3-l02"
            ? Levels::SelectedLevel{3, 2, "ch3-l02", "Name", {}, true}
            : levelOf(levelID.toStdString());

        scene.screen->changeLevel(level, false);

        QCOMPARE(scene.screen->levelID(), levelID);
        QCOMPARE(scene.screen->chapter(), int(level.chapter));
        QCOMPARE(scene.screen->chapterTitleKey(), chapterTitleKey);
        QCOMPARE(scene.screen->headerTitle("Title").accessibilityLabel(), titledLabel);
        QCOMPARE(scene.screen->headerTitle("").accessibilityLabel(), untitledLabel);
        QCOMPARE(scene.screen->isHintEnabled(), hint);
        QCOMPARE(scene.screen->isTutorialAvailable(), tutorial);
        QCOMPARE(scene.screen->referencePicture().layerCount(), referenceLayers);
        QCOMPARE(scene.screen->resultPicture().layerCount(), resultLayers);
        // Only the first layer is compared; the counts above cover the number of the others.
        if (referenceLayers > 0)
            QVERIFY(scene.screen->referencePicture().grid().front() == known->targetGrid.front());
    }

    // The hint as the views show it: the sentence, the palette block to
    // point at, the socket or the block of the workspace it concerns.
    void theHintShowsWhatItPointsAt()
    {
        // The hints follow each other on one scene, so each must also wipe what the one before it
        // showed: the block name "Number" has to be empty again once the values hint is up.
        ScreenScene scene;
        QVERIFY(!scene.screen->isHintActive());
        QVERIFY(scene.screen->hintSocketTarget().isNull());

        // Random ids that belong to no block of the workspace; the adapter has to hand them on as
        // they are.
        const Uuid block = Uuid::random();
        const Uuid socket = Uuid::random();
        scene.session.setActiveHint(HintResult::connectBlock("Number", SocketTarget{block, socket}));
        QVERIFY(scene.screen->isHintActive());
        QCOMPARE(scene.screen->hintMessage(), QStringLiteral("Connect a Number block here"));
        QCOMPARE(scene.screen->hintBlockName(), QStringLiteral("Number"));
        QCOMPARE(scene.screen->hintSocketTarget().toMap(),
                 (QVariantMap{{"blockID", toQString(block)}, {"socketID", toQString(socket)}}));
        QCOMPARE(scene.screen->hintHighlightBlockID(), QString());
        QVERIFY(!scene.screen->isHintAllCorrect());

        scene.session.setActiveHint(HintResult::checkValues(block));
        QCOMPARE(scene.screen->hintMessage(), QStringLiteral("Check your block values"));
        QCOMPARE(scene.screen->hintHighlightBlockID(), toQString(block));
        QCOMPARE(scene.screen->hintBlockName(), QString());
        QVERIFY(scene.screen->hintSocketTarget().isNull());
        QVERIFY(!scene.screen->isHintAllCorrect());

        scene.session.setActiveHint(HintResult::structureLooksGood());
        QCOMPARE(scene.screen->hintMessage(), QStringLiteral("Structure looks good!"));
        QVERIFY(scene.screen->isHintAllCorrect());

        const Uuid added = Uuid::random();
        // The hint that all is well is still active here, and the added block is reported beside
        // it.
        scene.session.setLastAddedBlockID(added);
        QCOMPARE(scene.screen->lastAddedBlockID(), toQString(added));
    }

    // Each new sentence is read out once; the same hint written again and a
    // hint going away are not, and a hint coming back is news again.
    void aNewHintSentenceIsAnnouncedOnce()
    {
        ScreenScene scene;
        QSignalSpy announced(scene.screen.get(), &GameScreenAdapter::hintAnnounced);
        const HintResult first = HintResult::addColorBlock();
        const HintResult second = HintResult::structureLooksGood();
        // With equal sentences the step from the first hint to the second would be no news, and
        // the expected list below would not hold.
        QVERIFY(first.message != second.message);

        // Traced through the five writes: the first is announced, its repeat is not, clearing is
        // not, its return is, and the second sentence is, which makes three announcements.
        for (const std::optional<HintResult>& hint :
             {std::optional(first), std::optional(first), std::optional<HintResult>(), std::optional(first),
              std::optional(second)})
            scene.session.setActiveHint(hint);

        QStringList messages;
        for (const auto& arguments : announced)
            messages << arguments.at(0).toString();
        QCOMPARE(messages, (QStringList{QString::fromStdString(first.message), QString::fromStdString(first.message),
                                        QString::fromStdString(second.message)}));
    }

    // The edit is handed to the flow after the controller's write, not in it;
    // the picture's transition report then opens the overlay, once.
    void aSolvingEditCompletesAfterItsTransitionReport()
    {
        ScreenScene scene;
        QSignalSpy stateChanged(scene.screen.get(), &GameScreenAdapter::stateChanged);
        // Drops the calls made while the scene was being set up, so that the list starts with the
        // edit.
        scene.player.calls.clear();

        scene.session.controller().setWorkspace(scene.solution());
        // Checked before any event is processed, which shows that the write itself does not
        // complete the level.
        QCOMPARE(scene.completions, 0);
        QUORVANE_TRY_COMPARE(scene.completions, 1);
        QVERIFY(scene.screen->hasLogicalCompletion());
        QVERIFY(!scene.screen->isCompletionOverlayPresented());
        // The first changed picture has version 1. Transition reports carry this number, so the
        // report for 0 below is ignored and the one for 1 counts.
        QCOMPARE(scene.screen->resultContentVersion(), 1);
        QVERIFY(scene.screen->resultBounceCoordinates().count() > 0);
        QVERIFY(!stateChanged.isEmpty());

        scene.screen->scheduleCompletion(0, 0.0); // another picture's report
        QCoreApplication::processEvents();
        // Far longer than any delay used here, so an overlay that was scheduled by mistake would
        // have opened by now.
        scene.scheduler.advance(10s);
        QVERIFY(!scene.screen->isCompletionOverlayPresented());

        // 0.5 seconds are 500 ms of the scheduler's time: still closed at 499, open one
        // millisecond later.
        scene.screen->scheduleCompletion(1, 0.5);
        QCoreApplication::processEvents();
        scene.scheduler.advance(499ms);
        QVERIFY(!scene.screen->isCompletionOverlayPresented());
        scene.scheduler.advance(1ms);
        QVERIFY(scene.screen->isCompletionOverlayPresented());
        QCOMPARE(scene.screen->levelCompleteHapticTrigger(), 1);
        QCOMPARE(scene.player.calls, (QStringList{"stop", "resultAfter2000"}));

        // A second report for the same picture, with no delay, must not complete the level again;
        // the haptic trigger stays at 1.
        scene.screen->scheduleCompletion(1, 0.0);
        QCoreApplication::processEvents();
        scene.scheduler.advance(10s);
        QCOMPARE(scene.screen->levelCompleteHapticTrigger(), 1);

        // Replaying silences the result layer and starts the pieces again.
        scene.screen->replayLevel();
        // The list has not been cleared since the edit, so the two calls made by replaying follow
        // the two made by completing.
        QCOMPARE(scene.player.calls, (QStringList{"stop", "resultAfter2000", "stopResult", "start"}));
    }

    // The completion shows the score submission's outcome in words.
    void theScoreLineSaysWhatBecameOfTheSubmission_data()
    {
        using Kind = GameCenterSubmissionResult::Kind;
        // The kind travels through the table as an int and is cast back when the result is made.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("line");
        QTest::newRow("submitted") << int(Kind::submitted) << "Submitted to Game Center";
        QTest::newRow("a new best") << int(Kind::submittedNewBest) << "New personal best";
        QTest::newRow("failed") << int(Kind::failed) << "Game Center submission failed";
        QTest::newRow("not signed in") << int(Kind::skippedUnauthenticated) << "Sign in to Game Center to submit scores";
    }
    void theScoreLineSaysWhatBecameOfTheSubmission()
    {
        QFETCH(int, kind);
        QFETCH(QString, line);
        ScreenScene scene;
        QCOMPARE(scene.screen->gameCenterStatusLine(), QString());
        scene.screen->setGameCenterSubmissionResult(
            GameCenterSubmissionResult::of(GameCenterSubmissionResult::Kind(kind)));
        QCOMPARE(scene.screen->gameCenterStatusLine(), line);
        // Taking the result away empties the line again, so the words of an earlier submission do
        // not linger.
        scene.screen->setGameCenterSubmissionResult(std::nullopt);
        QCOMPARE(scene.screen->gameCenterStatusLine(), QString());
    }

    // A report whose duration is not a usable number is no transition: the
    // overlay opens on the next turn rather than never or at once.
    void aBrokenTransitionTimeWaitsNothing_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::newRow("negative") << -3.0;
        // Not a number compares false with everything, so a check for negative values alone would
        // let it through.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    }
    void aBrokenTransitionTimeWaitsNothing()
    {
        QFETCH(double, seconds);
        ScreenScene scene;
        scene.session.controller().setWorkspace(scene.solution());
        QUORVANE_TRY_COMPARE(scene.completions, 1);

        scene.screen->scheduleCompletion(1, seconds);
        QCoreApplication::processEvents();
        // Still closed after the event loop has run: even a wait of nothing goes through the
        // scheduler.
        QVERIFY(!scene.screen->isCompletionOverlayPresented());
        // Runs what is due without moving the time on, so the overlay opens here only if the delay
        // came out as zero.
        scene.scheduler.runDue();
        QVERIFY(scene.screen->isCompletionOverlayPresented());
    }

    // Edits on a controller the session swaps in still reach the flow.
    void editsOfASwappedInControllerAreFollowed()
    {
        ScreenScene scene;
        auto controller = std::make_unique<WorkspaceController>();
        // The scene gave its block definitions to the first controller only, so the new one needs
        // its own before a solution is set on it.
        controller->setBlockDefinitions(testing::builtInDefinitions());
        scene.session.setController(std::move(controller));
        // Gives the adapter a turn of the event loop to take up the new controller before the edit
        // is made.
        QCoreApplication::processEvents();

        scene.session.controller().setWorkspace(scene.solution());
        QUORVANE_TRY_COMPARE(scene.completions, 1);
    }

    // One event shows in the screen's own state and the other in the recorded leave action. Going
    // back works while the tutorial is open, and on an untouched level it leaves without saving.
    void headerEventsReachTheFlow()
    {
        ScreenScene scene;
        scene.screen->handleHeaderEvent(GameScreenAdapter::HeaderEvent::DidTapTutorial);
        QVERIFY(scene.screen->isTutorialActive());

        scene.screen->handleHeaderEvent(GameScreenAdapter::HeaderEvent::DidTapBack);
        QCOMPARE(scene.leaves.size(), std::size_t(1));
        QCOMPARE(scene.leaves.front().kind, GameBackNavigationAction::Kind::leaveWithoutSaving);
    }

    // Ending a palette drag forgets the hovered socket; a move that keeps
    // the block but loses the pointer keeps it.
    void aPaletteDragEndForgetsTheDropTarget()
    {
        ScreenScene scene;
        const Uuid parent = Uuid::random();
        const Uuid socket = Uuid::random();
        // The id has to be that of a definition the session's controller knows, as the drag is
        // expected to yield a definition. Parent and socket may be random.
        const QString definitionId = toQString(testing::definitionNamed(scene.session.controller(), "Number").id());
        // The block's key is parentBlockID here, while a hint's socket target calls it blockID.
        const QVariantMap target{{"parentBlockID", toQString(parent)}, {"socketID", toQString(socket)}};

        scene.screen->updatePaletteDrag(definitionId, QPointF(10, 20));
        scene.screen->setPaletteDropTarget(target);
        QVERIFY(scene.session.draggingDefinition().get().has_value());
        QCOMPARE(scene.session.dragPreviewLocation().get()->x, 10.0);

        // A null position with a block id means the pointer is lost but the drag goes on.
        scene.screen->updatePaletteDrag(definitionId, QVariant());
        QVERIFY(scene.session.paletteDropTarget().get().has_value());

        // An empty block id ends the drag, which clears the definition, the preview position and
        // the drop target together.
        scene.screen->updatePaletteDrag(QString(), QVariant());
        QVERIFY(!scene.session.draggingDefinition().get().has_value());
        QVERIFY(!scene.session.dragPreviewLocation().get().has_value());
        QVERIFY(!scene.session.paletteDropTarget().get().has_value());
    }

    // No player plays nothing; a player without the invokables is named.
    void musicWithoutAUsablePlayer()
    {
        // The level still has to complete when there is no player at all.
        ScreenScene silent(nullptr);
        silent.session.controller().setWorkspace(silent.solution());
        QUORVANE_TRY_COMPARE(silent.completions, 1);

        // Declared before the scene that uses it, so that it outlives the screen.
        QObject stranger;
        // Has to come before the scene, because the warning is raised while the scene is being
        // built. Qt Test compares the text exactly and fails the test if the message never comes.
        QTest::ignoreMessage(QtWarningMsg, "Game screen music: QObject has no invokable startBackgroundMusic()");
        ScreenScene odd(&stranger);
    }
};

} // namespace
} // namespace quorvane

// The classes with Q_OBJECT are defined in this source file and not in a header, so the generated
// moc code is included after them.
QTEST_MAIN(quorvane::GameScreenAdapterTest)
#include "GameScreenAdapterTest.moc"
