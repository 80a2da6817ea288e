// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bridge/BlockListModel.h"

#include "BridgeTestSupport.h"
#include "ui/bridge/WorkspaceAdapter.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace quorvane {
namespace {

using Role = BlockListModel::Role;

// A controller over the built-in blocks holding an Add block with a Number
// seated in its first socket and a free Color block, and the model under test
// with the item-model checks attached.
struct Scene {
    // Members are built from top to bottom and depend on that order. The controller has to exist
    // before the adapter and the placements use it, and the Number is seated before the model is
    // made, so the model starts with three rows. Destruction runs the other way, so the tester and
    // the model go before the controller they refer to.
    testing::QuietDiagnostics quiet;
    WorkspaceController controller{WorkspaceModel{}, ViewportState{}, WorkspaceController::defaultViewportSize,
                                   testing::builtInDefinitions()};
    WorkspaceAdapter editor{controller};
    Uuid add = testing::placeBlock(controller, "Add", {200, 50});
    Uuid number = testing::placeBlock(controller, "Number", {50, 50});
    Uuid color = testing::placeBlock(controller, "Color", {400, 50});
    // A member initialiser cannot fail a test, so the result is stored and the tests verify it
    // before they rely on the parent and child.
    bool seated = editor.createConnection(toQString(number), testing::outputSocketText(controller, number),
                                          toQString(add), testing::inputSocketText(controller, add, 0));
    BlockListModel model{controller};
    // By default the tester reports a broken model rule as a test failure, so it also checks the
    // model during edits that a test does not examine itself.
    QAbstractItemModelTester tester{&model};

    // Dereferences the lookup at once, so the id must belong to a block in the current workspace.
    // The block is looked up anew on each call, so after the workspace is replaced this gives the
    // new object.
    WorkspaceBlock& block(const Uuid& id) const { return *controller.workspace().get().block(id); }
    // Ids are random, so the tests compare these short names instead. A block that is not one of
    // the scene's three reads as "new".
    QString name(const QString& blockId) const
    {
        const std::map<QString, QString> names{
            {toQString(add), "add"}, {toQString(number), "number"}, {toQString(color), "color"}};
        const auto found = names.find(blockId);
        return found == names.end() ? "new" : found->second;
    }
    QString nameAt(int row) const { return name(model.index(row).data(Role::BlockIdRole).toString()); }
    QStringList names() const
    {
        QStringList all;
        for (int row = 0; row < model.rowCount(); ++row)
            all.append(nameAt(row));
        // Sorting makes the comparison independent of the order in which the model lists its rows.
        all.sort();
        return all;
    }
};

using Edit = std::function<void(Scene&)>;

// The roles are sorted in a copy of the list, so two changes with the same roles in a different
// order give the same text. That lets the model's signals be compared with the blocks' own
// notifications as plain strings.
QString describeChange(const QString& name, QList<int> roles)
{
    std::ranges::sort(roles);
    QStringList numbers;
    for (int role : roles)
        numbers.append(QString::number(role));
    return name + " " + numbers.join(',');
}

// "<block> <roles>" for every notification of a block's own observed
// properties, in order, with the roles each one feeds.
class BlockNotifications {
public:
    explicit BlockNotifications(Scene& scene)
    {
        // Subscribes once to the blocks present now. Blocks added or swapped in later are not
        // watched, so this fits edits that keep the same block objects.
        for (const auto& [id, block] : scene.controller.workspace().get().blocks) {
            const QString name = scene.name(toQString(id));
            watch(block->position(), name, {Role::PositionRole});
            watch(block->astNodeID(), name, {Role::AstNodeIdRole});
            // One property can feed several roles: a block is a root exactly when it has no
            // parent, so both roles change together. In the same way the measured position feeds
            // both the frame and the socket frames.
            watch(block->parentBlockID(), name, {Role::ParentBlockIdRole, Role::IsRootBlockRole});
            watch(block->relativePosition(), name, {Role::RelativePositionRole});
            watch(block->blockPosition(), name, {Role::FrameRole, Role::SocketFramesRole});
            watch(block->isHovered(), name, {Role::IsHoveredRole});
            watch(block->hoveredSocket(), name, {Role::HoveredSocketIdRole});
        }
    }

    QStringList entries;

private:
    template<class T>
    void watch(const Observed<T>& property, const QString& name, const QList<int>& roles)
    {
        // The callback captures this object by pointer, so it must stay where it was constructed.
        // Name and roles are captured by copy because the arguments are gone by the time a
        // property changes.
        subscriptions_.push_back(
            property.didChange().connect([this, name, roles] { entries.append(describeChange(name, roles)); }));
    }

    // Declared after the entries, so it is destroyed before the list that the callbacks append to.
    std::vector<Subscription> subscriptions_;

};

// The same form for each dataChanged the model emits; one row at a time.
QStringList describeDataChanges(const Scene& scene, const QSignalSpy& spy)
{
    QStringList entries;
    for (const QList<QVariant>& arguments : spy) {
        const auto topLeft = arguments[0].value<QModelIndex>();
        const auto bottomRight = arguments[1].value<QModelIndex>();
        // A change over several rows cannot be given a single block name. The text returned here
        // matches no expected entry, so such a signal fails the comparison.
        if (topLeft.row() != bottomRight.row())
            return {"a range of rows"};
        entries.append(describeChange(scene.nameAt(topLeft.row()), arguments[2].value<QList<int>>()));
    }
    return entries;
}

} // namespace
} // namespace quorvane

// Lets an edit be a column of the data table, so that a row can carry the action to run as well as
// the result to expect.
Q_DECLARE_METATYPE(quorvane::Edit)

namespace quorvane {

// Watches the model's signals with spies while blocks are added, removed, edited and swapped for
// copies. The tests treat the blocks' own notifications as the reference for ordinary edits, and a
// list of actual differences as the reference for an undo. Each test builds its own scene, so no
// edit carries over into the next one.
class BlockListModelTest : public QObject {
    Q_OBJECT

private slots:
    // The roles of dataChanged travel as a QList<int>, which has to be known to the meta-type
    // system for a spy to record them.
    void initTestCase() { qRegisterMetaType<QList<int>>(); }

    void rowsFollowTheSetOfBlocks()
    {
        Scene scene;
        QVERIFY(scene.seated);
        QCOMPARE(scene.names(), (QStringList{"add", "color", "number"}));
        QSignalSpy inserted(&scene.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&scene.model, &QAbstractItemModel::rowsAboutToBeRemoved);
        QSignalSpy changed(&scene.model, &QAbstractItemModel::dataChanged);

        const Uuid added = testing::placeBlock(scene.controller, "Number", {0, 0});
        QCOMPARE(inserted.count(), 1);
        // Arguments 1 and 2 are the first and last new row. The three starting blocks take rows 0
        // to 2, so the new one is appended as row 3.
        QCOMPARE(inserted[0][1].toInt(), 3);
        QCOMPARE(inserted[0][2].toInt(), 3);
        QCOMPARE(scene.model.rowOf(added), 3);

        // The row has to be read before the removal, because afterwards the model no longer knows
        // the block and rowOf gives -1.
        const int colorRow = scene.model.rowOf(scene.color);
        scene.editor.removeBlock(toQString(scene.color));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed[0][1].toInt(), colorRow);
        QCOMPARE(scene.names(), (QStringList{"add", "new", "number"}));

        // The tree goes whole: the Add block and the Number in its socket.
        scene.editor.removeBlockTree(toQString(scene.add));
        // The count includes the Color block from before: one removal for it and two for the tree,
        // one signal per row.
        QCOMPARE(removed.count(), 3);
        QCOMPARE(scene.names(), (QStringList{"new"}));
        // The block that was added at row 3 has moved up as the rows before it went, so rowOf must
        // follow the removals.
        QCOMPARE(scene.model.rowOf(added), 0);
        QCOMPARE(scene.model.rowOf(scene.add), -1);

        // None of these edits wrote a surviving block's own properties.
        QCOMPARE(changed.count(), 0);
    }

    // touched: the blocks whose rows hear of the edit. Each row hears exactly
    // what its block's own properties announced, with the roles they feed.
    void dataChangesFollowBlockNotifications_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("touched");
        // Color was placed at exactly this point, so the write changes nothing and must not wake
        // the row.
        QTest::newRow("equal position is silent")
            << Edit([](Scene& s) { s.block(s.color).position().set(Point{400, 50}); }) << QStringList{};
        QTest::newRow("moving a parent moves its child")
            << Edit([](Scene& s) { s.editor.moveBlock(toQString(s.add), {300, 300}); })
            << QStringList{"add", "number"};
        // The block's row hears once for a measurement, with the frame and socket frame roles
        // together.
        QTest::newRow("measuring a frame") << Edit([](Scene& s) {
            s.block(s.color).blockPosition().set(BlockPosition{Rect{0, 0, 80, 40}, {}});
        }) << QStringList{"color"};
        QTest::newRow("a hover test outside an unmeasured block is silent")
            << Edit([](Scene& s) { s.block(s.color).updateHover(Point{1, 1}); }) << QStringList{};
        // The link is stored on the child, so the Add block's row stays silent. QVERIFY in a
        // lambda returns from the lambda alone, and the test function carries on with its
        // comparisons.
        QTest::newRow("detaching") << Edit([](Scene& s) { QVERIFY(s.editor.detachBlock(toQString(s.number))); })
                                   << QStringList{"number"};
        // The number lives in the expression node and not in the block, so no row has anything to
        // report.
        QTest::newRow("a value edit touches no block")
            << Edit([](Scene& s) { QVERIFY(s.editor.setNumberValue(toQString(s.number), 4)); }) << QStringList{};
    }

    void dataChangesFollowBlockNotifications()
    {
        QFETCH(Edit, edit);
        QFETCH(QStringList, touched);
        Scene scene;
        QVERIFY(scene.seated);
        // Both recorders must be in place before the edit runs, and both start empty, so building
        // the scene leaves no trace in either.
        BlockNotifications notifications(scene);
        QSignalSpy changed(&scene.model, &QAbstractItemModel::dataChanged);
        edit(scene);

        const QStringList heard = describeDataChanges(scene, changed);
        // Compares order and number as well as content: a signal that is missing, doubled or
        // merged with another fails here.
        QCOMPARE(heard, notifications.entries);
        QStringList heardBlocks;
        // An edit can notify the same block several times, so the names are cut from the entries,
        // kept once and sorted. The expected lists are therefore written in alphabetical order.
        for (const QString& entry : heard)
            if (const QString block = entry.section(' ', 0, 0); !heardBlocks.contains(block))
                heardBlocks.append(block);
        heardBlocks.sort();
        QCOMPARE(heardBlocks, touched);
    }

    // Undo writes back copies made through JSON: the same identifiers on new
    // objects. The rows stay and read the new objects from then on; only the
    // row of the block the undo changed hears of it, with the roles that
    // changed.
    void swappedObjectsRefreshTheirRows()
    {
        Scene scene;
        QVERIFY(scene.seated);
        // Taken before the move, so the snapshot still has Color at (400, 50). Going through JSON
        // gives it block objects of its own, which the move below cannot change.
        const auto before = decodeJsonText<WorkspaceModel>(encodeJsonText(scene.controller.workspace().get()));
        // Holds on to the object that the undo replaces, so that it can still be written to once
        // the workspace has let go of it.
        const std::shared_ptr<WorkspaceBlock> oldColor = scene.controller.workspace().get().block(scene.color);
        scene.editor.moveBlock(toQString(scene.color), {10, 10});

        QSignalSpy inserted(&scene.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&scene.model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&scene.model, &QAbstractItemModel::dataChanged);
        scene.controller.setWorkspace(before);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(removed.count(), 0);
        // All three objects were exchanged, but the Add and the Number read the same as before and
        // stay silent.
        QCOMPARE(describeDataChanges(scene, changed), QStringList{describeChange("color", {Role::PositionRole})});
        const QModelIndex colorRow = scene.model.index(scene.model.rowOf(scene.color));
        QCOMPARE(colorRow.data(Role::PositionRole).toPointF(), QPointF(400, 50));

        changed.clear();
        // A write to the replaced object must no longer reach the model, while the next write, to
        // the object now in the workspace, must arrive exactly once. Together they show that the
        // model moved its subscriptions over.
        oldColor->position().set(Point{-1, -1});
        QCOMPARE(changed.count(), 0);
        scene.block(scene.color).position().set(Point{-2, -2});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(colorRow.data(Role::PositionRole).toPointF(), QPointF(-2, -2));
    }

    // An undo over a larger document: every block comes back as a new
    // object, yet only the rows of the blocks it changed hear of it, with
    // the roles that changed, and the views over the rows keep their
    // delegates and whatever those hold.
    void anUndoWakesOnlyTheRowsItChanged()
    {
        Scene scene;
        QVERIFY(scene.seated);
        // With the scene's three blocks this makes 23 rows, so a refresh of everything would stand
        // out clearly against the three rows expected.
        for (int extra = 0; extra < 20; ++extra)
            testing::placeBlock(scene.controller, "Number", {double(10 * extra), 400});
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The required blockId is filled from the model's role of that name. The taps property
        // exists in the delegate alone, so its value is lost if the delegate is ever built again.
        component.setData("import QtQuick\nItem { property alias view: view\n"
                          "  Repeater { id: view; delegate: Item { required property string blockId;"
                          " property int taps: 0 } } }",
                          QUrl());
        // Declared after the engine and the scene, so the items are destroyed before the engine
        // they run in and the model they show.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* view = root->property("view").value<QQuickItem*>();
        view->setProperty("model", QVariant::fromValue(&scene.model));
        QCOMPARE(view->property("count").toInt(), scene.model.rowCount());
        std::vector<QQuickItem*> delegates;
        for (int row = 0; row < scene.model.rowCount(); ++row) {
            QQuickItem* delegate = nullptr;
            // The Repeater is reached as a plain QQuickItem, so its itemAt is called by name
            // through the meta-object system.
            QMetaObject::invokeMethod(view, "itemAt", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, row));
            // Row + 1 is never 0, the value a rebuilt delegate would start with, and it differs
            // from row to row.
            delegate->setProperty("taps", row + 1);
            delegates.push_back(delegate);
        }

        const auto before = decodeJsonText<WorkspaceModel>(encodeJsonText(scene.controller.workspace().get()));
        scene.editor.moveBlock(toQString(scene.add), {300, 300});
        scene.block(scene.color).blockPosition().set(BlockPosition{Rect{0, 0, 80, 40}, {}});
        // The spies start after the two edits, so they record the undo and nothing of the changes
        // it takes back.
        QSignalSpy changed(&scene.model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&scene.model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&scene.model, &QAbstractItemModel::rowsRemoved);
        scene.controller.setWorkspace(before);

        QStringList heard = describeDataChanges(scene, changed);
        heard.sort();
        // Moving the Add carried its Number along, so both positions go back, but the Number's
        // relative position never changed and its role is absent. Color was measured and not
        // moved, so it reports its frames and no position.
        QCOMPARE(heard, (QStringList{describeChange("add", {Role::PositionRole}),
                                     describeChange("color", {Role::FrameRole, Role::SocketFramesRole}),
                                     describeChange("number", {Role::PositionRole})}));
        QCOMPARE(reset.count(), 0);
        QCOMPARE(removed.count(), 0);
        for (int row = 0; row < scene.model.rowCount(); ++row) {
            QQuickItem* delegate = nullptr;
            QMetaObject::invokeMethod(view, "itemAt", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, row));
            // Equal pointers show that the delegates were kept, and the taps show that their state
            // was kept too.
            QCOMPARE(delegate, delegates[static_cast<std::size_t>(row)]);
            QCOMPARE(delegate->property("taps").toInt(), row + 1);
        }
    }

    void rowsReadTheirBlock()
    {
        Scene scene;
        QVERIFY(scene.seated);
        const QModelIndex child = scene.model.index(scene.model.rowOf(scene.number));
        const WorkspaceBlock& number = scene.block(scene.number);
        QCOMPARE(child.data(Role::BlockIdRole).toString(), toQString(scene.number));
        QCOMPARE(child.data(Role::DefinitionIdRole).toString(), toQString(number.definitionID()));
        QCOMPARE(child.data(Role::AstNodeIdRole).toString(), toQString(number.astNodeID().get()));
        QCOMPARE(child.data(Role::ParentBlockIdRole).toString(), toQString(scene.add));
        QCOMPARE(child.data(Role::IsRootBlockRole).toBool(), false);
        // A seated block has a relative position, here (0, 0). The root below gives an invalid
        // value instead, so QML can tell "none" from zero.
        QCOMPARE(child.data(Role::RelativePositionRole).toPointF(), QPointF(0, 0));
        QCOMPARE(child.data(Role::HoveredSocketIdRole).toString(), QString());

        const QModelIndex root = scene.model.index(scene.model.rowOf(scene.add));
        QCOMPARE(root.data(Role::ParentBlockIdRole).toString(), QString());
        QCOMPARE(root.data(Role::IsRootBlockRole).toBool(), true);
        QVERIFY(!root.data(Role::RelativePositionRole).isValid());

        const Uuid socket = testing::definitionOf(scene.controller, scene.add).inputSockets().at(1).id;
        // Writes a measurement by hand, with a frame for the second socket alone. The map read
        // back must then have exactly that one key, the socket's id as text.
        scene.block(scene.add).blockPosition().set(BlockPosition{Rect{0, 0, 120, 60}, {{socket, Rect{60, 5, 50, 50}}}});
        QCOMPARE(root.data(Role::FrameRole).toRectF(), QRectF(0, 0, 120, 60));
        const QVariantMap frames = root.data(Role::SocketFramesRole).toMap();
        QCOMPARE(frames.keys(), QStringList{toQString(socket)});
        QCOMPARE(frames[toQString(socket)].toRectF(), QRectF(60, 5, 50, 50));
        // QML delegates bind to roles by name, so a renamed role would break them without any
        // compile error.
        QCOMPARE(scene.model.roleNames().value(Role::BlockIdRole), QByteArray("blockId"));
    }
};

} // namespace quorvane

// The undo test creates Qt Quick items, so unlike the plain data tests this one needs an
// application object.
QTEST_MAIN(quorvane::BlockListModelTest)
#include "BlockListModelTest.moc"
