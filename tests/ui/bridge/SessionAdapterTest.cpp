// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bridge/SessionAdapter.h"

#include "BridgeTestSupport.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace quorvane {
namespace {

// A session over the built-in blocks with a Number block on its workspace,
// and the adapter under test, whose first evaluation has run.
struct SessionScene {
    testing::QuietDiagnostics quiet;
    // No test here drives this scheduler. The evaluations that the tests count come from turns of
    // the Qt event loop.
    ManualScheduler scheduler;
    SceneViewModel session{scheduler};
    Uuid number;
    // Held by pointer because it is created only after the session has its definitions and a
    // block, and because one test destroys it early.
    std::unique_ptr<SessionAdapter> adapter;
    int evaluations = 0;
    // The lambda uses evaluations and session, so both are declared above it. It also captures
    // this, so a scene must stay where it was built. The comparison adds 1 for a real version and
    // 0 for -1.
    Subscription evaluationCounter = session.cachedCubeColorsVersion().didChange().connect([this] {
        // -1 marks a dropped picture, not an evaluation.
        evaluations += session.cachedCubeColorsVersion().get() != -1;
    });

    // The order matters: definitions before the block that is looked up in them, and the adapter
    // after both. Processing events then runs the first evaluation, and the counter goes back to 0
    // so that tests count only their own.
    SessionScene()
    {
        controller().setBlockDefinitions(testing::builtInDefinitions());
        number = testing::placeBlock(controller(), "Number", {50, 50});
        adapter = std::make_unique<SessionAdapter>(session);
        QCoreApplication::processEvents();
        evaluations = 0;
    }

    // Asks the session on each call, because a test can replace the controller.
    WorkspaceController& controller() { return session.controller(); }

    // A Color rule that holds everywhere: x >= 0. Returns the Color block.
    Uuid addRuleEverywhere()
    {
        WorkspaceAdapter& editor = *adapter->workspace();
        const auto text = [](const Uuid& id) { return toQString(id); };
        // QVERIFY returns from the enclosing function without a value, so it sits in a lambda
        // returning void and not in the outer function, which returns a Uuid. A failed connection
        // is reported, but the remaining steps still run.
        const auto plug = [&](const Uuid& child, const Uuid& parent, std::size_t socket) {
            QVERIFY(editor.createConnection(text(child), testing::outputSocketText(controller(), child), text(parent),
                                            testing::inputSocketText(controller(), parent, socket)));
        };
        const Uuid rule = testing::placeBlock(controller(), "Color", {100, 100});
        // Socket 0 takes the left side of the comparison and socket 1 the right. The Number is
        // left at its initial value, which serves as the 0 in x >= 0.
        const Uuid atLeast = testing::placeBlock(controller(), "Greater Than Or Equal", {100, 200});
        plug(testing::placeBlock(controller(), "Variable X", {40, 300}), atLeast, 0);
        plug(testing::placeBlock(controller(), "Number", {160, 300}), atLeast, 1);
        plug(atLeast, rule, 0);
        return rule;
    }
};

} // namespace

// Checks how the adapter turns workspace edits into picture evaluations. Edits only mark work to
// be done, and the evaluation comes when the event loop runs, so the tests edit, check that
// nothing has changed yet, call processEvents() and then compare. Other tests replace the
// session's models, destroy the adapter with work pending, and drop blocks by identifier.
class SessionAdapterTest : public QObject {
    Q_OBJECT

private slots:
    // Each entry is one turn of the event loop and the number of edits made
    // in it; every turn with edits costs exactly one evaluation, made after
    // the turn and of its last version.
    void evaluatesOncePerTurnOfEdits_data()
    {
        QTest::addColumn<QList<int>>("turns");
        QTest::newRow("one edit") << QList<int>{1};
        QTest::newRow("a burst") << QList<int>{6};
        QTest::newRow("two bursts") << QList<int>{3, 4};
        // Three turns but two evaluations: the expected count goes 1, 1, 2.
        QTest::newRow("a quiet turn between") << QList<int>{2, 0, 1};
    }

    void evaluatesOncePerTurnOfEdits()
    {
        QFETCH(QList<int>, turns);
        SessionScene scene;
        QSignalSpy versions(scene.adapter.get(), &SessionAdapter::pictureVersionChanged);
        int turnsWithEdits = 0;
        for (int edits : turns) {
            // The version from before the turn has to stay visible until the event loop runs,
            // however many edits are made.
            const qint64 shownVersion = scene.adapter->pictureVersion();
            for (int edit = 0; edit < edits; ++edit) {
                // The target differs for each edit, (0, 0), (1, 0) and so on in the first burst
                // and (0, 1) onwards in the next, so no move repeats an earlier position.
                scene.adapter->workspace()->moveBlock(toQString(scene.number), QPointF(edit, turnsWithEdits));
                // Reading the picture never evaluates it.
                (void)scene.adapter->picture();
                QCOMPARE(scene.adapter->pictureVersion(), shownVersion);
            }
            QCoreApplication::processEvents();
            // Adds 1 for a turn with edits and 0 for a quiet one.
            turnsWithEdits += edits > 0;
            QCOMPARE(scene.evaluations, turnsWithEdits);
            // The match with the controller's current version shows that a burst is evaluated at
            // its last edit and not at its first.
            QCOMPARE(scene.adapter->pictureVersion(), scene.controller().workspaceVersion().get());
        }
        QCOMPARE(versions.count(), turnsWithEdits);
    }

    void pictureFollowsTheRules()
    {
        SessionScene scene;
        QSignalSpy pictures(scene.adapter.get(), &SessionAdapter::pictureChanged);
        QCOMPARE(scene.adapter->picture().colorName(0, 0, 0), QString());

        const Uuid rule = scene.addRuleEverywhere();
        // Adding the rule takes four placements and three connections, yet no picture is announced
        // before the loop runs, and then just one.
        QCOMPARE(pictures.count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(scene.evaluations, 1);
        QCOMPARE(pictures.count(), 1);
        const PictureGrid& picture = scene.adapter->picture();
        QCOMPARE(picture.layerCount(), 16);
        QCOMPARE(picture.rowCount(), 16);
        QCOMPARE(picture.columnCount(), 16);
        // Index 15 is the last in each direction. Beyond the grid, at 16 or -1, reads answer with
        // an empty name or an invalid colour.
        QCOMPARE(picture.colorName(15, 15, 15), QString("blue"));
        QVERIFY(picture.color(15, 15, 15).isValid());
        QCOMPARE(picture.colorName(16, 0, 0), QString());
        QVERIFY(!picture.color(0, -1, 0).isValid());

        // An edit that leaves the picture as it was announces only its version.
        QSignalSpy versions(scene.adapter.get(), &SessionAdapter::pictureVersionChanged);
        scene.adapter->workspace()->moveBlock(toQString(scene.number), {0, 0});
        QCoreApplication::processEvents();
        QCOMPARE(versions.count(), 1);
        QCOMPARE(pictures.count(), 1);

        // This is the third evaluation but only the second change of picture, since the move
        // before it left the colours alone.
        QVERIFY(scene.adapter->workspace()->setColorValue(toQString(rule), "teal"));
        QCoreApplication::processEvents();
        QCOMPARE(pictures.count(), 2);
        QCOMPARE(scene.adapter->picture().colorName(0, 7, 3), QString("teal"));
    }

    // A new layer count drops the picture; the adapter asks for it again.
    void aFlatLevelIsEvaluatedAgain()
    {
        SessionScene scene;
        scene.addRuleEverywhere();
        QCoreApplication::processEvents();
        QSignalSpy flags(scene.adapter.get(), &SessionAdapter::is3DChanged);
        scene.session.setCurrentLevelIs3D(false);
        QCOMPARE(flags.count(), 1);
        QCOMPARE(scene.adapter->is3D(), false);
        // Read before the event loop runs: the drop shows at once as -1, and the new picture comes
        // with the next turn.
        QCOMPARE(scene.adapter->pictureVersion(), qint64(-1));
        QCoreApplication::processEvents();
        // One evaluation for the rule and one for the flat level. The drop between them set the
        // version to -1 and is not counted.
        QCOMPARE(scene.evaluations, 2);
        // The first index is the layer. A flat level keeps only layer 0, so layer 1 now reads as
        // outside the grid.
        QCOMPARE(scene.adapter->picture().colorName(0, 3, 3), QString("blue"));
        QCOMPARE(scene.adapter->picture().colorName(1, 3, 3), QString());
    }

    void aDestroyedAdapterEvaluatesNothing()
    {
        SessionScene scene;
        scene.adapter->workspace()->moveBlock(toQString(scene.number), {9, 9});
        // The move has left an evaluation pending. The adapter goes before the loop can run it, so
        // the count has to stay at 0.
        scene.adapter.reset();
        QCoreApplication::processEvents();
        QCOMPARE(scene.evaluations, 0);
    }

    // The adapters over a replaced controller or history go; new ones read
    // the new objects, and the picture follows the new workspace.
    void replacedModelsGetNewAdapters()
    {
        SessionScene scene;
        QSignalSpy workspaces(scene.adapter.get(), &SessionAdapter::workspaceChanged);
        QSignalSpy histories(scene.adapter.get(), &SessionAdapter::undoChanged);
        // A QPointer turns null when its object is deleted, so the later check proves that the old
        // adapters are gone and not merely replaced.
        QPointer<WorkspaceAdapter> oldWorkspace = scene.adapter->workspace();
        QPointer<BlockListModel> oldBlocks = scene.adapter->blocks();
        QPointer<UndoAdapter> oldUndo = scene.adapter->undo();

        scene.session.setController(std::make_unique<WorkspaceController>(
            WorkspaceModel{}, ViewportState{}, WorkspaceController::defaultViewportSize, testing::builtInDefinitions()));
        scene.session.setUndoManager(std::make_unique<UndoManager>());
        QCOMPARE(workspaces.count(), 1);
        QCOMPARE(histories.count(), 1);
        // No events are processed in between, so the old adapters have to be deleted during the
        // two calls that replace the models.
        QVERIFY(!oldWorkspace && !oldBlocks && !oldUndo);
        QCOMPARE(&scene.adapter->workspace()->controller(), &scene.controller());
        QCOMPARE(scene.adapter->blocks()->rowCount(), 0);
        QCOMPARE(&scene.adapter->undo()->undoManager(), &scene.session.undoManager());

        scene.addRuleEverywhere();
        QCoreApplication::processEvents();
        // The new workspace started empty, so the count is just the rule's Color, comparison,
        // Variable X and Number.
        QCOMPARE(scene.adapter->blocks()->rowCount(), 4);
        QCOMPARE(scene.adapter->picture().colorName(0, 0, 0), QString("blue"));
        QCOMPARE(scene.adapter->pictureVersion(), scene.controller().workspaceVersion().get());
    }

    void dropsBlocksByDefinitionIdentifier_data()
    {
        QTest::addColumn<QString>("definition");
        // The expected count includes the Number block that the scene already holds, so 2 means
        // accepted and 1 means refused.
        QTest::addColumn<int>("blocks");
        QTest::addColumn<QString>("warning");
        QTest::newRow("a registered definition") << "Color" << 2 << QString();
        QTest::newRow("an unknown definition")
            << "00000000-0000-4000-8000-000000000000" << 1
            << "SessionAdapter.addBlockFromPalette - no such block definition: "
               "\"00000000-0000-4000-8000-000000000000\"";
        QTest::newRow("not an identifier")
            << "Color block" << 1 << "SessionAdapter.addBlockFromPalette - not an identifier: \"Color block\"";
    }

    void dropsBlocksByDefinitionIdentifier()
    {
        QFETCH(QString, definition);
        QFETCH(int, blocks);
        QFETCH(QString, warning);
        SessionScene scene;
        // A data row is built without a controller, so "Color" stands in for the identifier and is
        // exchanged here. "Color block" does not match and goes through as plain text.
        if (definition == "Color")
            definition = toQString(testing::definitionNamed(scene.controller(), "Color").id());
        // An announced message that never arrives fails the test, so this both silences the
        // warning and requires it.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, warning.toUtf8());
        scene.adapter->fitToContentIfPending(QRectF(0, 0, 800, 600));
        scene.adapter->addBlockFromPalette(definition, QPointF(300, 200));
        QCOMPARE(scene.adapter->workspace()->blockCount(), qint64(blocks));
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::SessionAdapterTest)
#include "SessionAdapterTest.moc"
