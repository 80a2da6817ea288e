// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/game/GameScreenAdapter.h"

#include "bridge/BridgeTestSupport.h"
#include "game/levels/GameLevel.h"
#include "game/solutions/LevelSolutionCatalog.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

namespace quorvane {
namespace {

using namespace std::chrono_literals;

// Stands in for the application's music player: the same invokables.
class RecordingPlayer : public QObject {
    Q_OBJECT

public:
    QStringList calls;

    Q_INVOKABLE void startBackgroundMusic() { calls << "start"; }
    Q_INVOKABLE void stopBackgroundMusic() { calls << "stop"; }
    Q_INVOKABLE void stopResultLayer() { calls << "stopResult"; }
    Q_INVOKABLE void scheduleResultLayer(int milliseconds) { calls << QString("resultAfter%1").arg(milliseconds); }
};

GameScreenLevel levelOf(const std::string& id)
{
    const GameLevel level = *GameLevel::lookup(id);
    return {level.chapter, level.order, level.id, "Name", level.targetGrid, level.is3D};
}

// The screen on ch1-l01 over a session of the built-in blocks, shown.
struct ScreenScene {
    testing::QuietDiagnostics quiet;
    ManualScheduler scheduler;
    SceneViewModel session{scheduler};
    SessionAdapter sessionAdapter{session};
    RecordingPlayer player;
    std::vector<GameBackNavigationAction> leaves;
    int completions = 0;
    std::unique_ptr<GameScreenAdapter> screen;

    explicit ScreenScene(QObject* music)
    {
        session.controller().setBlockDefinitions(testing::builtInDefinitions());
        session.setCurrentLevelIs3D(false);
        session.captureSessionBaseline();
        screen = std::make_unique<GameScreenAdapter>(
            sessionAdapter, scheduler, music, nullptr,
            GameScreenFlow::Callbacks{[this](const GameBackNavigationAction& action) { leaves.push_back(action); },
                                      [this] { ++completions; }, {}, {}, {}, {}});
        screen->setLevel(levelOf("ch1-l01"), false);
        screen->handleAppear();
        QCoreApplication::processEvents();
    }
    ScreenScene()
        : ScreenScene(&player)
    {
    }

    WorkspaceModel solution()
    {
        return *session.buildReferenceWorkspace(*LevelSolutionCatalog::solutionBlueprint("ch1-l01"));
    }
};

class GameScreenAdapterTest : public QObject {
    Q_OBJECT

private slots:
    // The edit is handed to the flow after the controller's write, not in it;
    // the picture's transition report then opens the overlay, once.
    void aSolvingEditCompletesAfterItsTransitionReport()
    {
        ScreenScene scene;
        QSignalSpy stateChanged(scene.screen.get(), &GameScreenAdapter::stateChanged);
        scene.player.calls.clear();

        scene.session.controller().setWorkspace(scene.solution());
        QCOMPARE(scene.completions, 0);
        QTRY_COMPARE(scene.completions, 1);
        QVERIFY(scene.screen->hasLogicalCompletion());
        QVERIFY(!scene.screen->isCompletionOverlayPresented());
        QCOMPARE(scene.screen->resultContentVersion(), 1);
        QVERIFY(scene.screen->resultBounceCoordinates().count() > 0);
        QVERIFY(!stateChanged.isEmpty());

        scene.screen->scheduleCompletion(0, 0.0); // another picture's report
        QCoreApplication::processEvents();
        scene.scheduler.advance(10s);
        QVERIFY(!scene.screen->isCompletionOverlayPresented());

        scene.screen->scheduleCompletion(1, 0.5);
        QCoreApplication::processEvents();
        scene.scheduler.advance(499ms);
        QVERIFY(!scene.screen->isCompletionOverlayPresented());
        scene.scheduler.advance(1ms);
        QVERIFY(scene.screen->isCompletionOverlayPresented());
        QCOMPARE(scene.screen->levelCompleteHapticTrigger(), 1);
        QCOMPARE(scene.player.calls, (QStringList{"stop", "resultAfter2000"}));

        scene.screen->scheduleCompletion(1, 0.0);
        QCoreApplication::processEvents();
        scene.scheduler.advance(10s);
        QCOMPARE(scene.screen->levelCompleteHapticTrigger(), 1);
    }

    // A report whose duration is not a usable number is no transition: the
    // overlay opens on the next turn rather than never or at once.
    void aBrokenTransitionTimeWaitsNothing_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::newRow("negative") << -3.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    }
    void aBrokenTransitionTimeWaitsNothing()
    {
        QFETCH(double, seconds);
        ScreenScene scene;
        scene.session.controller().setWorkspace(scene.solution());
        QTRY_COMPARE(scene.completions, 1);

        scene.screen->scheduleCompletion(1, seconds);
        QCoreApplication::processEvents();
        QVERIFY(!scene.screen->isCompletionOverlayPresented());
        scene.scheduler.runDue();
        QVERIFY(scene.screen->isCompletionOverlayPresented());
    }

    // Edits on a controller the session swaps in still reach the flow.
    void editsOfASwappedInControllerAreFollowed()
    {
        ScreenScene scene;
        auto controller = std::make_unique<WorkspaceController>();
        controller->setBlockDefinitions(testing::builtInDefinitions());
        scene.session.setController(std::move(controller));
        QCoreApplication::processEvents();

        scene.session.controller().setWorkspace(scene.solution());
        QTRY_COMPARE(scene.completions, 1);
    }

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
        const QString definitionId = toQString(testing::definitionNamed(scene.session.controller(), "Number").id());
        const QVariantMap target{{"parentBlockID", toQString(parent)}, {"socketID", toQString(socket)}};

        scene.screen->updatePaletteDrag(definitionId, QPointF(10, 20));
        scene.screen->setPaletteDropTarget(target);
        QVERIFY(scene.session.draggingDefinition().get().has_value());
        QCOMPARE(scene.session.dragPreviewLocation().get()->x, 10.0);

        scene.screen->updatePaletteDrag(definitionId, QVariant());
        QVERIFY(scene.session.paletteDropTarget().get().has_value());

        scene.screen->updatePaletteDrag(QString(), QVariant());
        QVERIFY(!scene.session.draggingDefinition().get().has_value());
        QVERIFY(!scene.session.dragPreviewLocation().get().has_value());
        QVERIFY(!scene.session.paletteDropTarget().get().has_value());
    }

    // No player plays nothing; a player without the invokables is named.
    void musicWithoutAUsablePlayer()
    {
        ScreenScene silent(nullptr);
        silent.session.controller().setWorkspace(silent.solution());
        QTRY_COMPARE(silent.completions, 1);

        QObject stranger;
        QTest::ignoreMessage(QtWarningMsg, "Game screen music: QObject has no invokable startBackgroundMusic()");
        ScreenScene odd(&stranger);
    }
};

} // namespace
} // namespace quorvane

QTEST_MAIN(quorvane::GameScreenAdapterTest)
#include "GameScreenAdapterTest.moc"
