// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bridge/WorkspaceAdapter.h"

#include "BridgeTestSupport.h"

#include <QMap>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace quorvane {

namespace {

// A controller over the built-in blocks holding a Number, an Add and a Color
// block, and the adapter under test.
struct Scene {
    testing::QuietDiagnostics quiet;
    WorkspaceController controller{WorkspaceModel{}, ViewportState{}, WorkspaceController::defaultViewportSize,
                                   testing::builtInDefinitions()};
    // Here the blocks are placed before the adapter is built, so it starts on a workspace that is
    // already filled.
    Uuid number = testing::placeBlock(controller, "Number", {50, 50});
    Uuid add = testing::placeBlock(controller, "Add", {200, 50});
    Uuid color = testing::placeBlock(controller, "Color", {400, 50});
    WorkspaceAdapter adapter{controller};

    QString text(const Uuid& id) const { return toQString(id); }
    // Plugs the Number into the Add block's first socket and returns the adapter's answer, so it
    // can serve both as preparation and as the operation under test.
    bool connectNumberToAdd()
    {
        return adapter.createConnection(text(number), testing::outputSocketText(controller, number), text(add),
                                        testing::inputSocketText(controller, add, 0));
    }
};

} // namespace

using Edit = std::function<void(Scene&)>;
using Answer = std::function<bool(Scene&)>;

} // namespace quorvane

// Both function types are stored in data columns, and the macro works only at global scope.
Q_DECLARE_METATYPE(quorvane::Edit)
Q_DECLARE_METATYPE(quorvane::Answer)

namespace quorvane {
namespace {

// How often each observed property of the controller notified, under the
// name of the adapter signal that stands for it.
class ModelNotifications {
public:
    // Subscribes to the controller directly and never goes through the adapter, which gives the
    // test an independent count to compare with.
    explicit ModelNotifications(const WorkspaceController& controller)
    {
        watch(controller.workspaceVersion(), "workspaceVersionChanged");
        watch(controller.astVersion(), "astVersionChanged");
        watch(controller.blockCount(), "blockCountChanged");
        watch(controller.userConnectCounter(), "userConnectCounterChanged");
        watch(controller.userDisconnectCounter(), "userDisconnectCounterChanged");
        watch(controller.viewport(), "viewportChanged");
        watch(controller.viewportSize(), "viewportSizeChanged");
    }

    // The keys double as the list of signal names handed to AdapterSignals, so both sides watch
    // the same set.
    QMap<QString, int> counts;

private:
    // A template because the observed properties hold different value types; only the fact of a
    // notification is counted.
    template<class T>
    void watch(const Observed<T>& property, const QString& signal)
    {
        // The zero entry puts the name among the keys even if the property never notifies, so
        // silent signals are checked too.
        counts[signal] = 0;
        // The callback captures this, so the object must not move while subscribed.
        subscriptions_.push_back(property.didChange().connect([this, signal] { ++counts[signal]; }));
    }

    // Declared after counts and therefore destroyed first, so the subscriptions end while the map
    // they write to still exists.
    std::vector<Subscription> subscriptions_;
};

// A spy on each of the adapter's change signals, by name.
class AdapterSignals {
public:
    AdapterSignals(WorkspaceAdapter& adapter, const QStringList& names)
    {
        for (const QString& name : names) {
            const QMetaObject& meta = *adapter.metaObject();
            // The lookup needs the full signature, so "viewportChanged" becomes
            // "viewportChanged()". Only signals without parameters can be found this way.
            const QMetaMethod signal = meta.method(meta.indexOfSignal(QString(name + "()").toLatin1()));
            // A spy can be neither copied nor moved, so the map holds it by pointer.
            spies_.emplace(name, std::make_unique<QSignalSpy>(&adapter, signal));
        }
    }

    // A name that was not passed to the constructor throws. The cast gives the same type as the
    // model's counts, which QCOMPARE requires.
    int count(const QString& name) const { return static_cast<int>(spies_.at(name)->count()); }

private:
    std::map<QString, std::unique_ptr<QSignalSpy>> spies_;
};

} // namespace

// Checks the adapter as a thin layer over the controller. Signals are counted on both sides and
// compared, and operations are checked for their answer, their warning and whether the document
// version rose. The remaining tests follow values into the syntax nodes, read them back for the
// picker, and run the undo checkpoint.
class WorkspaceAdapterTest : public QObject {
    Q_OBJECT

private slots:
    // heard: the signals that must fire; every other one stays silent. Each
    // signal fires exactly as often as its property notified.
    void signalsFollowModelNotifications_data()
    {
        // prepare runs before anything is counted and edit afterwards, so connecting as a
        // preparation adds nothing to the result.
        QTest::addColumn<Edit>("prepare");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("heard");
        const Edit nothing = [](Scene&) {};
        const Edit connect = [](Scene& s) { QVERIFY(s.connectNumberToAdd()); };

        QTest::newRow("equal block count is silent")
            << nothing << Edit([](Scene& s) { s.controller.setBlockCount(s.controller.blockCount().get()); })
            << QStringList{};
        QTest::newRow("equal viewport size is silent")
            << nothing << Edit([](Scene& s) { s.adapter.updateViewportSize(s.adapter.viewportSize()); })
            << QStringList{};
        QTest::newRow("new viewport size")
            << nothing << Edit([](Scene& s) { s.adapter.updateViewportSize({640, 480}); })
            << QStringList{"viewportSizeChanged"};
        // placeBlock() both announces a node and adds a block, so the syntax version changes along
        // with the block count.
        QTest::newRow("placing a block")
            << nothing << Edit([](Scene& s) { testing::placeBlock(s.controller, "Number", {0, 0}); })
            << QStringList{"workspaceVersionChanged", "astVersionChanged", "blockCountChanged"};
        // A position is not part of the syntax, so astVersionChanged stays silent.
        QTest::newRow("moving a block")
            << nothing << Edit([](Scene& s) { s.adapter.moveBlock(s.text(s.number), {70, 90}); })
            << QStringList{"workspaceVersionChanged"};
        QTest::newRow("connecting") << nothing << connect
                                    << QStringList{"workspaceVersionChanged", "astVersionChanged",
                                                   "userConnectCounterChanged"};
        QTest::newRow("detaching")
            << connect << Edit([](Scene& s) { QVERIFY(s.adapter.detachBlock(s.text(s.number))); })
            << QStringList{"workspaceVersionChanged", "astVersionChanged", "userDisconnectCounterChanged"};
        // The Number seated in the Add block goes with it. Its connection disappears too, but that
        // does not count as the user disconnecting it.
        QTest::newRow("removing a tree")
            << connect << Edit([](Scene& s) { s.adapter.removeBlockTree(s.text(s.add)); })
            << QStringList{"workspaceVersionChanged", "blockCountChanged"};
        // The fresh Number already holds this value, yet both versions rise. Setting an equal
        // block count or viewport size, by contrast, is silent.
        QTest::newRow("a number value, even an equal one")
            << nothing << Edit([](Scene& s) { QVERIFY(s.adapter.setNumberValue(s.text(s.number), 0)); })
            << QStringList{"workspaceVersionChanged", "astVersionChanged"};
        // An Add block holds no number, so the call answers false and nothing is notified.
        QTest::newRow("a refused value is silent")
            << nothing << Edit([](Scene& s) { QVERIFY(!s.adapter.setNumberValue(s.text(s.add), 3)); })
            << QStringList{};
        QTest::newRow("zooming") << nothing << Edit([](Scene& s) { s.adapter.zoom(2, {10, 10}); })
                                 << QStringList{"viewportChanged"};
        QTest::newRow("resetting a reset viewport still notifies")
            << nothing << Edit([](Scene& s) { s.adapter.resetViewport(); }) << QStringList{"viewportChanged"};
    }

    void signalsFollowModelNotifications()
    {
        QFETCH(Edit, prepare);
        QFETCH(Edit, edit);
        QFETCH(QStringList, heard);
        Scene scene;
        // The preparation has to come before the two observers are built, or its notifications
        // would be counted with the edit's.
        prepare(scene);
        ModelNotifications model(scene.controller);
        AdapterSignals adapter(scene.adapter, model.counts.keys());
        edit(scene);

        for (const QString& name : model.counts.keys()) {
            // The first check compares the two counts and the second only whether there were any.
            // A property that notifies twice in one edit passes as long as the signal fires twice
            // as well.
            QCOMPARE(adapter.count(name), model.counts[name]);
            QCOMPARE(adapter.count(name) > 0, heard.contains(name));
        }
    }

    // The signals come after the write, so a slot reads the new value.
    void slotsReadTheNewValue()
    {
        Scene scene;
        // Neither start value can pass the checks at the end, so a slot that never ran makes the
        // test fail.
        qint64 versionSeen = -1;
        double scaleSeen = 0;
        connect(&scene.adapter, &WorkspaceAdapter::workspaceVersionChanged, this,
                [&] { versionSeen = scene.adapter.workspaceVersion(); });
        connect(&scene.adapter, &WorkspaceAdapter::viewportChanged, this,
                [&] { scaleSeen = scene.adapter.viewportScale(); });
        // No event loop runs here, so the slots have to be called directly within the edit for the
        // values below to be set.
        scene.adapter.moveBlock(scene.text(scene.add), {10, 10});
        scene.adapter.zoom(2, {0, 0});
        QCOMPARE(versionSeen, scene.controller.workspaceVersion().get());
        QCOMPARE(scaleSeen, 2.0);
    }

    void operationsAnswerAsTheController_data()
    {
        QTest::addColumn<Edit>("prepare");
        QTest::addColumn<Answer>("operation");
        QTest::addColumn<bool>("answer");
        // An empty text means that no warning is announced to QTest for the row.
        QTest::addColumn<QString>("warning");
        const Edit nothing = [](Scene&) {};
        const Edit connect = [](Scene& s) { QVERIFY(s.connectNumberToAdd()); };
        const QString quiet;

        QTest::newRow("connect") << nothing << Answer([](Scene& s) { return s.connectNumberToAdd(); }) << true
                                 << quiet;
        // Both sockets are real, so this refusal concerns the connection itself and comes without
        // a warning, unlike the unreadable socket in the next row.
        QTest::newRow("connect a block to itself")
            << nothing << Answer([](Scene& s) {
                   return s.adapter.createConnection(s.text(s.add), testing::outputSocketText(s.controller, s.add),
                                                     s.text(s.add), testing::inputSocketText(s.controller, s.add, 0));
               })
            << false << quiet;
        QTest::newRow("connect by a socket that is not an identifier")
            << nothing << Answer([](Scene& s) {
                   return s.adapter.createConnection(s.text(s.number), "output", s.text(s.add),
                                                     testing::inputSocketText(s.controller, s.add, 0));
               })
            << false << "WorkspaceAdapter.createConnection - not an identifier: \"output\"";
        // The Number sits in no socket, so there is nothing to detach and the answer is false.
        QTest::newRow("detach a root block")
            << nothing << Answer([](Scene& s) { return s.adapter.detachBlock(s.text(s.number)); }) << false << quiet;
        QTest::newRow("detach a seated block")
            << connect << Answer([](Scene& s) { return s.adapter.detachBlock(s.text(s.number)); }) << true << quiet;
        QTest::newRow("detach by an empty identifier")
            << connect << Answer([](Scene& s) { return s.adapter.detachBlock(""); }) << false
            << "WorkspaceAdapter.detachBlock - not an identifier: \"\"";
        QTest::newRow("number value of a Number block")
            << nothing << Answer([](Scene& s) { return s.adapter.setNumberValue(s.text(s.number), 7); }) << true
            << quiet;
        // Infinity is refused even on a Number block, where 7 in the row above is accepted.
        QTest::newRow("number value that is not finite") << nothing << Answer([](Scene& s) {
            return s.adapter.setNumberValue(s.text(s.number), std::numeric_limits<double>::infinity());
        }) << false << quiet;
        QTest::newRow("colour of a Color block")
            << nothing << Answer([](Scene& s) { return s.adapter.setColorValue(s.text(s.color), "coral"); }) << true
            << quiet;
        // The name is a valid colour, but the block is of the wrong kind, so the refusal is quiet.
        QTest::newRow("colour of a Number block")
            << nothing << Answer([](Scene& s) { return s.adapter.setColorValue(s.text(s.number), "coral"); })
            << false << quiet;
        // Colour names are case-sensitive: "coral" is accepted above, "Coral" is not.
        QTest::newRow("colour name that is not a colour")
            << nothing << Answer([](Scene& s) { return s.adapter.setColorValue(s.text(s.color), "Coral"); })
            << false << "WorkspaceAdapter.setColorValue - not a colour: \"Coral\"";
    }

    // A refusal, the adapter's or the controller's, leaves the document alone.
    void operationsAnswerAsTheController()
    {
        QFETCH(Edit, prepare);
        QFETCH(Answer, operation);
        QFETCH(bool, answer);
        QFETCH(QString, warning);
        Scene scene;
        prepare(scene);
        // Taken after the preparation, which may itself have raised the version.
        const qint64 version = scene.adapter.workspaceVersion();
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, warning.toUtf8());
        QCOMPARE(operation(scene), answer);
        // One check covers both outcomes: the version must rise when the answer is true and must
        // not when it is false.
        QCOMPARE(scene.adapter.workspaceVersion() > version, answer);
    }

    void valuesReachTheBlocksNodes()
    {
        Scene scene;
        QVERIFY(scene.adapter.setColorValue(scene.text(scene.color), "coral"));
        QVERIFY(scene.adapter.setNumberValue(scene.text(scene.number), -2.5));
        const WorkspaceModel& model = scene.controller.workspace().get();
        // Goes from the block to its node id and from there to the node, with no check on the way.
        // It fits only blocks that have a node, as those made by placeBlock() do.
        const auto nodeOf = [&](const Uuid& block) { return *model.astNode(*model.block(block)->astNodeID().get()); };
        // The colour was given as text and arrives in the node as an enum value.
        QCOMPARE(nodeOf(scene.color).asColor()->selectedColor, BasicColor::coral);
        QCOMPARE(nodeOf(scene.number).asNumber()->value, -2.5);
    }

    // Only Number and Color blocks get a value editor; the number read for
    // the picker follows the node, and an unknown block answers quietly.
    void valuePickerReads()
    {
        Scene scene;
        QCOMPARE(scene.adapter.valueEditorKind(scene.text(scene.number)), QStringLiteral("number"));
        QCOMPARE(scene.adapter.valueEditorKind(scene.text(scene.color)), QStringLiteral("color"));
        QCOMPARE(scene.adapter.valueEditorKind(scene.text(scene.add)), QString());
        // A random id names no block here. The answer is the same empty text as for a block
        // without an editor, so callers cannot tell the two apart.
        QCOMPARE(scene.adapter.valueEditorKind(scene.text(Uuid::random())), QString());

        QVERIFY(scene.adapter.setNumberValue(scene.text(scene.number), 2.5));
        QCOMPARE(scene.adapter.numberValue(scene.text(scene.number)), 2.5);
        // A block of another kind, an unknown block and an unreadable identifier all read as 0.0,
        // which is also a value that a Number can hold.
        QCOMPARE(scene.adapter.numberValue(scene.text(scene.color)), 0.0);
        QCOMPARE(scene.adapter.numberValue(scene.text(Uuid::random())), 0.0);
        QCOMPARE(scene.adapter.numberValue(QStringLiteral("not an id")), 0.0);
    }

    void runsTheInstalledUndoCheckpoint()
    {
        Scene scene;
        // With no checkpoint installed there is nothing to run, and the answer is false.
        QVERIFY(!scene.adapter.runUndoCheckpoint());
        int checkpoints = 0;
        scene.controller.setUndoCheckpoint([&] { ++checkpoints; });
        // True reports that a checkpoint ran, and the count confirms that it ran exactly once.
        QVERIFY(scene.adapter.runUndoCheckpoint());
        QCOMPARE(checkpoints, 1);
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::WorkspaceAdapterTest)
#include "WorkspaceAdapterTest.moc"
