// SPDX-License-Identifier: GPL-3.0-or-later
// Placed blocks dragged with the mouse in a real window: press, hold, move,
// release, and what the release does to the workspace.
#include "bridge/BridgeTestSupport.h"
#include "support/PlacedBlockScene.h"
#include "support/ScreenshotRenderer.h"

#include "ui/blocks/BlockDragHandlingAdapter.h"
#include "support/WaitBound.h"

#include <QJSEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace quorvane {

using testing::PlacedBlockScene;

class BlockDragTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        scene_.registerAsSingleton();

        const PlacedBlockScene::ComparisonRule rule = scene_.placeComparisonRule({200, 120});
        rule_ = rule.color;
        comparison_ = rule.comparison;
        variable_ = rule.variable;
        number_ = scene_.place("Number", {120, 320});
        less_ = scene_.place("Less Than", {480, 320});
        doomed_ = scene_.place("Number", {300, 420});

        QVERIFY2(renderer_.render(PlacedBlockScene::canvasScene(720, 480), QStringLiteral("block-drag")),
                 qPrintable(renderer_.error()));
        QVERIFY2(scene_.waitUntilMeasured(), "a block was never measured");
    }

    // The child leaves its socket and stands, as a root block of its own,
    // centred where it was let go; the canvas heard the drag and its end.
    void aChildDraggedOntoFreeCanvasLeavesItsSocket()
    {
        QSignalSpy reports(&scene_, &PlacedBlockScene::dragStateReported);
        const auto disconnects = scene_.controller().userDisconnectCounter().get();
        const QPoint from = frame(variable_).center().toPoint();
        const QPoint to(560, 140);

        drag(from, to, nestedView(variable_, rule_));

        QUORVANE_TRY_VERIFY(blockOf(variable_).isRootBlock());
        QCOMPARE(toQPointF(blockOf(variable_).position().get()), QPointF(to));
        QCOMPARE(scene_.controller().userDisconnectCounter().get(), disconnects + 1);
        QVERIFY(reports.count() >= 2);
        const QVariantMap moving = reports.at(reports.count() - 2).at(0).toMap();
        QCOMPARE(moving.value("dragging").toBool(), true);
        QCOMPARE(moving.value("blockID").toString(), toQString(variable_));
        QCOMPARE(moving.value("isChildBlock").toBool(), true);
        QCOMPARE(reports.last().at(0).toMap().value("dragging").toBool(), false);
        QUORVANE_TRY_VERIFY(view(variable_) != nullptr);
    }

    // A root block follows the pointer and, let go over a free socket,
    // moves into it.
    void aRootBlockDroppedOnAFreeSocketIsPluggedIn()
    {
        const auto connects = scene_.controller().userConnectCounter().get();
        const Uuid socket = inputSocket(less_, 0);
        const QPoint target = toQRectF(blockOf(less_).blockPosition().get().socketsPositions.at(socket)).center().toPoint();

        drag(frame(number_).center().toPoint(), target, view(number_));

        QUORVANE_TRY_COMPARE(blockOf(number_).parentBlockID().get(), std::optional<Uuid>(less_));
        QCOMPARE(scene_.controller().userConnectCounter().get(), connects + 1);
        QVERIFY(scene_.controller().workspace().get().connectedSocketIDs(less_).contains(socket));
        QUORVANE_TRY_VERIFY(frame(less_).contains(frame(number_)));
    }

    // Over the canvas's trash the block is handed to the owner to remove.
    void aBlockDroppedOnTheTrashIsHandedToTheOwner()
    {
        QQuickItem* doomed = view(doomed_);
        doomed->setProperty("isOverTrash",
                            QVariant::fromValue(renderer_.engine().evaluate("(function (p) { return p.x > 650 })")));
        QSignalSpy drops(&scene_, &PlacedBlockScene::droppedOnTrash);

        drag(frame(doomed_).center().toPoint(), QPoint(690, 420), doomed);

        QUORVANE_TRY_COMPARE(drops.count(), 1);
        QCOMPARE(drops.at(0).at(0).toString(), toQString(doomed_));
    }

private:
    // Press, hold until the block shows as dragged, move in steps, release.
    void drag(QPoint from, QPoint to, QQuickItem* draggedView)
    {
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        QUORVANE_TRY_VERIFY(draggedView && draggedView->property("isDragging").toBool());
        constexpr int steps = 8;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(window(), from + (to - from) * i / steps);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, to);
    }

    QQuickWindow* window() const { return renderer_.window(); }
    WorkspaceBlock& blockOf(const Uuid& id) { return *scene_.controller().workspace().get().block(id); }
    QRectF frame(const Uuid& id) { return toQRectF(blockOf(id).blockPosition().get().frame); }
    QQuickItem* view(const Uuid& rootBlock) const
    {
        return renderer_.item(QStringLiteral("block ") + toQString(rootBlock));
    }
    // The view drawn for a block inside the sockets of a root block's view.
    QQuickItem* nestedView(const Uuid& id, const Uuid& rootBlock) const
    {
        QQuickItem* found = nullptr;
        const auto search = [&](auto&& self, QQuickItem* item) -> void {
            for (QQuickItem* child : item->childItems()) {
                if (child->property("blockId").toString() == toQString(id))
                    found = child;
                self(self, child);
            }
        };
        search(search, view(rootBlock));
        return found;
    }
    Uuid inputSocket(const Uuid& blockID, std::size_t index)
    {
        const auto& definitions = scene_.controller().blockDefinitions().get();
        return definitions.at(blockOf(blockID).definitionID()).inputSockets().at(index).id;
    }

    testing::QuietDiagnostics quiet_;
    PlacedBlockScene scene_;
    testing::ScreenshotRenderer renderer_;
    Uuid rule_, comparison_, variable_, number_, less_, doomed_;
};

} // namespace quorvane

QTEST_MAIN(quorvane::BlockDragTest)
#include "BlockDragTest.moc"
