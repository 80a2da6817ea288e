// SPDX-License-Identifier: GPL-3.0-or-later
// The placed blocks' adapters: what each reads of its block, and that an
// edit wakes the adapters of the blocks it changed and no other.
#include "ui/bridge/PlacedBlockAdapter.h"

#include "BridgeTestSupport.h"
#include "ui/bridge/WorkspaceAdapter.h"

#include "core/workspace/WorkspaceCopy.h"

#include <QColor>
#include <QStringList>
#include <QTest>

#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace quorvane {
namespace {

// An Add block with a Number in its first socket, a free Number and a Color
// block.
struct Scene {
    // Members are built top to bottom and destroyed in reverse, so the sink is in place before the
    // controller exists and stays until after it is gone.
    testing::QuietDiagnostics quiet;
    // The workspace starts empty, but the definitions have to be there from the start, because
    // placeBlock() looks kinds up by name and throws when none matches.
    WorkspaceController controller{WorkspaceModel{}, ViewportState{}, WorkspaceController::defaultViewportSize,
                                   testing::builtInDefinitions()};
    WorkspaceAdapter adapter{controller};
    // These initialisers already edit the controller above, so they must stay below it. Each id is
    // random, so tests refer to blocks through these members and not by fixed text.
    Uuid add = testing::placeBlock(controller, "Add", {200, 50});
    Uuid seated = testing::placeBlock(controller, "Number", {50, 50});
    Uuid number = testing::placeBlock(controller, "Number", {50, 150});
    Uuid color = testing::placeBlock(controller, "Color", {400, 50});
    // Plugging runs as part of construction and needs the adapter and both blocks declared above.
    // The answer is kept so that a test can check it with QVERIFY before relying on the nesting.
    bool plugged = plug(seated, add, 0);

    // Connects the child's output socket to the parent's input socket with that index, counted
    // from 0. An index beyond the parent's sockets throws from at() before the adapter is asked.
    bool plug(const Uuid& child, const Uuid& parent, std::size_t socket)
    {
        return adapter.createConnection(toQString(child), testing::outputSocketText(controller, child),
                                        toQString(parent), testing::inputSocketText(controller, parent, socket));
    }
    // Dereferences without a check, so the id must belong to a block for which the adapter gives a
    // placed adapter.
    PlacedBlockAdapter& placed(const Uuid& id) { return *adapter.placedBlock(toQString(id)); }
    // The keys are the block names used in the expected lists, such as "seated displayLabel".
    std::map<QString, Uuid> named() const
    {
        return {{"add", add}, {"seated", seated}, {"number", number}, {"color", color}};
    }
};

// "<block> <signal>" for every change signal of the scene's adapters, sorted.
class Notifications {
public:
    // Connects seven signals on each of four blocks, 28 connections in all. Build it once the
    // scene is complete and before the edit, since only later signals are recorded.
    explicit Notifications(Scene& scene)
    {
        using Signal = void (PlacedBlockAdapter::*)();
        // The texts drop the "Changed" ending, so swatchColorChanged on the Color block is
        // recorded as "color swatchColor".
        const std::pair<const char*, Signal> signalList[] = {
            {"exists", &PlacedBlockAdapter::existsChanged},
            {"definition", &PlacedBlockAdapter::definitionChanged},
            {"isRootBlock", &PlacedBlockAdapter::isRootBlockChanged},
            {"position", &PlacedBlockAdapter::positionChanged},
            {"displayLabel", &PlacedBlockAdapter::displayLabelChanged},
            {"swatchColor", &PlacedBlockAdapter::swatchColorChanged},
            {"childBlocks", &PlacedBlockAdapter::childBlocksChanged},
        };
        for (const auto& [name, id] : scene.named())
            for (const auto& [signalName, signal] : signalList) {
                const QString entry = name + " " + signalName;
                // The entry is captured by value because it ends with the loop pass. With
                // receiver_ as context, the connections end together with this object.
                QObject::connect(&scene.placed(id), signal, &receiver_, [this, entry] { heard_.append(entry); });
            }
    }

    // Sorts a copy and keeps duplicates. The order of emission therefore does not matter to a
    // test, but a signal that fires twice shows up as two entries.
    QStringList heard() const
    {
        QStringList sorted = heard_;
        sorted.sort();
        return sorted;
    }

private:
    QObject receiver_;
    QStringList heard_;
};

using Edit = std::function<void(Scene&)>;

} // namespace
} // namespace quorvane

// The macro has to stand at global scope, which is why the namespace closes before it and opens
// again after it. It lets QTest store an Edit in a data column.
Q_DECLARE_METATYPE(quorvane::Edit)

namespace quorvane {

// Checks the per-block adapters against the workspace adapter they come from. One test reads the
// properties, one runs a table of edits and compares the exact signals heard, and one follows a
// single adapter through the removal and return of its block.
class PlacedBlockAdapterTest : public QObject {
    Q_OBJECT

private slots:
    void readsItsBlock()
    {
        Scene scene;
        QVERIFY(scene.plugged);
        PlacedBlockAdapter& add = scene.placed(scene.add);
        QVERIFY(add.exists());
        QCOMPARE(add.blockId(), toQString(scene.add));
        QCOMPARE(add.definition(), scene.adapter.blockDefinition(toQString(scene.add)));
        QVERIFY(add.isRootBlock());
        QCOMPARE(add.position(), QPointF(200, 50));
        QCOMPARE(add.displayLabel(), scene.adapter.displayLabel(toQString(scene.add)));
        const QString socket = testing::inputSocketText(scene.controller, scene.add, 0);
        // The map goes from input socket to child block. The exact match also shows that the Add
        // block's empty second socket gets no entry.
        QCOMPARE(add.childBlocks(), (QVariantMap{{socket, toQString(scene.seated)}}));
        QCOMPARE(scene.adapter.childBlock(toQString(scene.add), socket), toQString(scene.seated));

        QVERIFY(!scene.placed(scene.seated).isRootBlock());
        // Gives the block a colour other than its initial blue, so the swatch compared next
        // reflects an edit.
        QVERIFY(scene.adapter.setColorValue(toQString(scene.color), "green"));
        QCOMPARE(scene.placed(scene.color).swatchColor(), scene.adapter.swatchColor(toQString(scene.color)));
        // Asking twice for the same block gives the same object, and text that is no identifier
        // gives null.
        QCOMPARE(&scene.placed(scene.color), scene.adapter.placedBlock(toQString(scene.color)));
        QCOMPARE(scene.adapter.placedBlock(QStringLiteral("not an identifier")), nullptr);
    }

    // heard: every notification of the scene's adapters. An edit wakes the
    // adapters of the blocks whose state it changed, for what changed.
    void anEditWakesOnlyWhatItChanged_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("a colour") << Edit([](Scene& s) {
            QVERIFY(s.adapter.setColorValue(toQString(s.color), "green"));
        }) << QStringList{"color swatchColor"};
        // A fresh Color block is already blue. The call still answers true, yet the adapter stays
        // silent because the swatch reads the same.
        QTest::newRow("the same colour") << Edit([](Scene& s) {
            QVERIFY(s.adapter.setColorValue(toQString(s.color), "blue"));
        }) << QStringList{};
        // The Add block around the changed number hears nothing, so a label change does not travel
        // up to the parent.
        QTest::newRow("a nested number") << Edit([](Scene& s) {
            QVERIFY(s.adapter.setNumberValue(toQString(s.seated), 7));
        }) << QStringList{"seated displayLabel"};
        QTest::newRow("plugging in") << Edit([](Scene& s) { QVERIFY(s.plug(s.number, s.add, 1)); })
                                     << QStringList{"add childBlocks", "number isRootBlock"};
        // Only the root is moved by name. The seated Number travels with it and announces its own
        // new position.
        QTest::newRow("moving a tree") << Edit([](Scene& s) {
            s.adapter.moveBlock(toQString(s.add), {300, 300});
        }) << QStringList{"add position", "seated position"};
        QTest::newRow("removing a block") << Edit([](Scene& s) {
            s.adapter.removeBlock(toQString(s.number));
        }) << QStringList{"number definition", "number displayLabel", "number exists", "number isRootBlock",
                          "number position"};
        // The undo's copies are new objects with equal contents.
        QTest::newRow("restoring an equal copy") << Edit([](Scene& s) {
            s.controller.setWorkspace(*WorkspaceCopy::make(s.controller.workspace().get()));
        }) << QStringList{};
        QTest::newRow("restoring a copy with one change") << Edit([](Scene& s) {
            // The copy has to be taken before the edit. The label then changes twice, once to 3
            // and once back on restoring, which is why the same entry is expected two times.
            const std::optional<WorkspaceModel> before = WorkspaceCopy::make(s.controller.workspace().get());
            QVERIFY(s.adapter.setNumberValue(toQString(s.number), 3));
            s.controller.setWorkspace(*before);
        }) << QStringList{"number displayLabel", "number displayLabel"};
    }

    void anEditWakesOnlyWhatItChanged()
    {
        QFETCH(Edit, edit);
        QFETCH(QStringList, heard);
        Scene scene;
        QVERIFY(scene.plugged);
        // Built after the scene, so the signals of placing and plugging its blocks are not
        // counted.
        Notifications notifications(scene);
        edit(scene);
        QCOMPARE(notifications.heard(), heard);
    }

    // A block that leaves reads as not there, and its adapter follows it
    // again when an undo brings it back, drags included.
    void aRemovedBlockComesBackWithItsAdapter()
    {
        Scene scene;
        // This reference is used across the removal and the restore, so the adapter object has to
        // outlive its block.
        PlacedBlockAdapter& number = scene.placed(scene.number);
        const std::optional<WorkspaceModel> before = WorkspaceCopy::make(scene.controller.workspace().get());
        // The new value makes a label left over from before the removal differ from the one the
        // restored copy must show.
        scene.adapter.setNumberValue(toQString(scene.number), 12);
        scene.adapter.removeBlock(toQString(scene.number));
        QVERIFY(!number.exists());
        QVERIFY(!number.definition().isValid());
        QCOMPARE(number.displayLabel(), QString());
        QCOMPARE(number.position(), QPointF());

        scene.controller.setWorkspace(*before);
        QVERIFY(number.exists());
        QCOMPARE(number.displayLabel(), scene.adapter.displayLabel(toQString(scene.number)));
        QCOMPARE(number.position(), QPointF(50, 150));
        // Writes straight to the block object now in the workspace, past both adapters. Reading
        // (60, 170) shows that the adapter follows the restored object and not the one that was
        // removed.
        scene.controller.workspace().get().block(scene.number)->position().set(Point{60, 170});
        QCOMPARE(number.position(), QPointF(60, 170));
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::PlacedBlockAdapterTest)
#include "PlacedBlockAdapterTest.moc"
