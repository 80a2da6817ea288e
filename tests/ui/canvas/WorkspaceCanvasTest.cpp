// SPDX-License-Identifier: GPL-3.0-or-later
// The workspace canvas in a real window: a nested rule, a drag onto a free
// socket with its highlight and ghost label, the drop that connects, and the
// floating copy of a block pulled out of its socket.
#include "bridge/BridgeTestSupport.h"
#include "support/PixelColors.h"
#include "support/PlacedBlockScene.h"
#include "support/ScreenshotRenderer.h"

#include "ui/bridge/ModelConversions.h"
#include "ui/canvas/WorkspaceCanvasAdapter.h"
#include "ui/style/ThemeColor.h"
#include "support/WaitBound.h"

#include <QDir>
#include <QLineF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

namespace quorvane {

using testing::PlacedBlockScene;

// Drives the canvas with real mouse events and compares three things: what the controller records,
// what the adapter reports and what the window draws. One scene and one window serve the dragging
// tests, which run in the order declared and leave their changes behind: the first drag plugs the
// Number into the comparison, the next pulls the variable out of it. The zoom test places its own
// two blocks and takes them away after each row. The last two tests need no window and build their
// own scene and adapter.
class WorkspaceCanvasTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        scene_.registerAsSingleton();

        const PlacedBlockScene::ComparisonRule rule = scene_.placeComparisonRule({220, 120});
        rule_ = rule.color;
        comparison_ = rule.comparison;
        variable_ = rule.variable;
        number_ = scene_.place("Number", {80, 380});

        QVERIFY2(renderer_.render(PlacedBlockScene::workspaceCanvasScene(800, 560), QStringLiteral("workspace-canvas")),
                 qPrintable(renderer_.error()));
        // The tests take their press points and socket places from the recorded frames, so none
        // may start before the blocks have been measured.
        QVERIFY2(scene_.waitUntilMeasured(), "a block was never measured");
        canvas_ = renderer_.item(QStringLiteral("workspace_canvas"));
        QVERIFY(canvas_);
        // The adapter inside the rendered canvas, not a new one, so that the drag state read by
        // the tests is the state the mouse events changed.
        targeting_ = canvas_->findChild<WorkspaceCanvasAdapter*>();
        QVERIFY(targeting_);
    }

    void showsTheNestedRuleAndReportsItsSize()
    {
        QVERIFY(frame(rule_).contains(frame(comparison_)));
        QVERIFY(frame(comparison_).contains(frame(variable_)));
        QCOMPARE(scene_.controller().viewportSize().get(), (Size{800, 560}));
        QVERIFY(!renderer_.item(QStringLiteral("emptyWorkspacePlaceholder"))->isVisible());
        QCOMPARE(canvas_->property("objectName").toString(), QStringLiteral("workspace_canvas"));
    }

    // Held over the comparison's free socket, the socket accepts the Number
    // and shows its label as a ghost; the drop plugs it in.
    void aBlockDraggedOverAFreeSocketIsAcceptedAndConnected()
    {
        // Index 1 is the second input in the definition's order, the one left free in the
        // comparison.
        const Uuid socket = inputSocket(comparison_, 1);
        const QRect slot = toQRectF(blockOf(comparison_).blockPosition().get().socketsPositions.at(socket)).toRect();
        // Without this check, accent pixels already there at rest would let the later highlight
        // check pass whatever the drag did.
        QVERIFY2(!containsColour(grab(), slot, ThemeColor::accent()), "the free socket is highlighted before any drag");

        press(frame(number_).center().toPoint(), number_);
        // Off the slot's centre, so that the dragged block, drawn faded under
        // the pointer, leaves the slot's top left edge in sight.
        const QPoint aim = slot.center() + QPoint(12, 12);
        moveTo(frame(number_).center().toPoint(), aim);
        // A root block follows the pointer while it is dragged.
        const QQuickItem* dragged = renderer_.item(QStringLiteral("block ") + toQString(number_));
        QUORVANE_TRY_VERIFY(dragged->mapRectToScene(QRectF(0, 0, dragged->width(), dragged->height())).contains(aim));

        const QVariantMap active = targeting_->activeSocketTarget().toMap();
        QCOMPARE(active.value("blockID").toString(), toQString(comparison_));
        QCOMPARE(active.value("socketID").toString(), toQString(socket));
        QCOMPARE(targeting_->acceptingSocketTargets().size(), 1);
        QCOMPARE(targeting_->ghostPreviewLabel().toString(), QStringLiteral("5"));
        QQuickItem* emptySlot = findEmptySlot(socket);
        QVERIFY(emptySlot);
        // The adapter's answer above says which socket accepts; these lines check that the slot's
        // own item has been told the same.
        QUORVANE_TRY_COMPARE(emptySlot->property("highlightState").toString(), QStringLiteral("accepting"));
        QCOMPARE(emptySlot->property("ghostPreviewLabel").toString(), QStringLiteral("5"));
        QImage dragging;
        // Each retry grabs a new frame into the image, so the picture saved below is the one that
        // passed.
        QUORVANE_TRY_VERIFY2(containsColour(dragging = grab(), slot, ThemeColor::accent()),
                             "the accepting socket shows no highlight");
        save(dragging, QStringLiteral("workspace-canvas-accepting"));

        // Read before the release, so that only this drop's connection is counted.
        const auto connects = scene_.controller().userConnectCounter().get();
        QTest::mouseRelease(window(), Qt::LeftButton, {}, aim);
        QUORVANE_TRY_COMPARE(blockOf(number_).parentBlockID().get(), std::optional<Uuid>(comparison_));
        QCOMPARE(scene_.controller().userConnectCounter().get(), connects + 1);
        // Compared with a fixed 1, not with a value read beforehand, so no earlier test may have
        // raised it on this shared canvas.
        QCOMPARE(canvas_->property("snapHapticTrigger").toInt(), 1);
        QVERIFY(targeting_->acceptingSocketTargets().isEmpty());
        QVERIFY(targeting_->activeSocketTarget().isNull());
    }

    // Pulled out of its socket, the block is drawn as a floating copy under
    // the pointer while its own view fades in the socket.
    void aBlockPulledOutOfASocketFloatsUnderThePointer()
    {
        // The centre of an empty frame is no point on the block, so the press waits for a frame
        // with some size.
        QUORVANE_TRY_VERIFY(!frame(variable_).isEmpty());
        const QPoint from = frame(variable_).center().toPoint();
        // This point has to stay clear of any free socket, as the release there must leave the
        // block a root.
        const QPoint to(560, 200);
        press(from, variable_);
        moveTo(from, to);

        QUORVANE_TRY_VERIFY(!targeting_->dragOverlayInfo().isNull());
        QCOMPARE(targeting_->draggedChildBlockID(), toQString(variable_));
        QQuickItem* copy = renderer_.item(QStringLiteral("draggedBlockCopy"));
        QVERIFY(copy && copy->isVisible());
        // Past its appear animation the copy sits centred on the pointer.
        QUORVANE_TRY_COMPARE(copy->parentItem()->scale(), 1.0);
        // Mapping to the scene takes in the parent's scale, which is why the animation has to be
        // over before the copy is measured.
        const QRectF copyRect = copy->mapRectToScene(QRectF(0, 0, copy->width(), copy->height()));
        QVERIFY2(QLineF(copyRect.center(), QPointF(to)).length() < 2, "the copy is not under the pointer");
        const QImage floating = grab();
        save(floating, QStringLiteral("workspace-canvas-floating-copy"));
        const QColor variableColour = definitionColour(variable_);
        // Three pixels are trimmed from each side to keep the edge out of the sample, and only
        // more than half has to match, which leaves room for what is drawn over the colour.
        const QRect inside = copyRect.toRect().adjusted(3, 3, -3, -3);
        QVERIFY2(share(floating, inside, variableColour) > 0.5, "the copy is not drawn in its block's colour");

        QTest::mouseRelease(window(), Qt::LeftButton, {}, to);
        QUORVANE_TRY_VERIFY(blockOf(variable_).isRootBlock());
        QUORVANE_TRY_VERIFY(targeting_->dragOverlayInfo().isNull());
    }

    // Zoom and pan move every block on screen without moving it in the
    // workspace: the frames the drop reads must follow, so that a block
    // dropped where a socket is drawn plugs in, and one dropped where the
    // socket lay before does not.
    void aDropLandsWhereTheSocketIsDrawnAfterZoomAndPan_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("offset");
        QTest::newRow("unzoomed") << 1.0 << QPointF(0, 0);
        // A workspace point is drawn at point * scale + offset: the Add placed at (360, 380) goes
        // to (280, 190) here, and to (250, 325) in the next row.
        QTest::newRow("zoomed out and panned") << 0.5 << QPointF(100, 0);
        QTest::newRow("zoomed in and panned") << 1.25 << QPointF(-200, -150);
    }

    // Follows one Number through up to three drags at the row's zoom: onto the socket's old place,
    // where it must stay loose, onto the socket as drawn, where it must plug in, and out again.
    void aDropLandsWhereTheSocketIsDrawnAfterZoomAndPan()
    {
        QFETCH(double, scale);
        QFETCH(QPointF, offset);
        // Measured at the unzoomed viewport first, as a player's blocks are
        // before they zoom.
        scene_.controller().setViewport({});
        const Uuid sum = scene_.place("Add", {360, 380});
        const Uuid number = scene_.place("Number", {260, 460});
        // A failed check returns from the test early; the guard still runs then, so the next row
        // does not inherit the blocks or the zoom.
        const auto removeBoth = qScopeGuard([&] {
            scene_.workspace()->removeBlockTree(toQString(number));
            scene_.workspace()->removeBlockTree(toQString(sum));
            scene_.controller().setViewport({});
        });
        QQuickItem* slot = nullptr;
        QUORVANE_TRY_VERIFY((slot = testing::findItem(*view(sum), QStringLiteral("emptySlot"))));
        // The slot was found by its name alone, so its drawn place is matched with the recorded
        // frame of input 0 before anything relies on it.
        QUORVANE_TRY_VERIFY(near(socketFrame(sum, inputSocket(sum, 0)), drawnRect(slot)));
        // Measurements still queued by the placing have run.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Taken after the queue has run: a measurement still waiting could record the new frame by
        // itself after the zoom and hide that the zoom had not done so.
        const QRectF socketBefore = socketFrame(sum, inputSocket(sum, 0));

        scene_.controller().setViewport({toPoint(offset), scale});
        const QRectF drawn = drawnRect(slot);
        QUORVANE_TRY_VERIFY2(near(socketFrame(sum, inputSocket(sum, 0)), drawn),
                             qPrintable(QStringLiteral("socket recorded at %1 but drawn at %2")
                                            .arg(describe(socketFrame(sum, inputSocket(sum, 0))), describe(drawn))));
        QUORVANE_TRY_VERIFY(near(frame(sum), drawnRect(view(sum))));
        save(grab(), QStringLiteral("workspace-canvas-zoom-%1").arg(scale));

        // Where the socket lay before the zoom is empty canvas now, unless
        // nothing moved.
        const QPoint numberCentre = drawnRect(view(number)).center().toPoint();
        // In the unzoomed row the socket is still where it was, so a drop there would rightly
        // connect; the row skips this part.
        if (!drawn.intersects(socketBefore)) {
            press(numberCentre, number);
            moveTo(numberCentre, socketBefore.center().toPoint());
            QTest::mouseRelease(window(), Qt::LeftButton, {}, socketBefore.center().toPoint());
            // The block was a root before the drag too, so its being one proves nothing until the
            // drag has ended.
            QUORVANE_TRY_VERIFY(!isDragging(number));
            QVERIFY2(blockOf(number).isRootBlock(), "dropped on empty canvas, the block plugged into a socket");
            // Back to its first place, so that the next drag starts the same way in each row.
            scene_.controller().moveBlock(number, {260, 460});
        }

        const QPoint from = drawnRect(view(number)).center().toPoint();
        const QPoint aim = drawnRect(slot).center().toPoint();
        press(from, number);
        moveTo(from, aim);
        // Releasing only once the slot shows that it accepts keeps the drop from outrunning the
        // drag.
        QUORVANE_TRY_COMPARE(slot->property("highlightState").toString(), QStringLiteral("accepting"));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, aim);
        QUORVANE_TRY_COMPARE(blockOf(number).parentBlockID().get(), std::optional<Uuid>(sum));

        // Pulled out again, its floating copy sits under the pointer.
        QUORVANE_TRY_VERIFY(frame(sum).contains(frame(number)));
        // Taken from the recorded frame, unlike the earlier press points: if that frame were
        // stale, the press would miss the plugged block and no drag would start.
        const QPoint plugged = frame(number).center().toPoint();
        const QPoint away = plugged + QPoint(0, 120);
        press(plugged, number);
        moveTo(plugged, away);
        QUORVANE_TRY_VERIFY(!targeting_->dragOverlayInfo().isNull());
        QQuickItem* copy = nullptr;
        // The copy may not exist in the first tries; the && keeps its parent from being asked for
        // until it does.
        QUORVANE_TRY_VERIFY((copy = renderer_.item(QStringLiteral("draggedBlockCopy"))) && copy->parentItem()->scale() == 1.0);
        const QRectF copyRect = copy->mapRectToItem(canvas_, QRectF(0, 0, copy->width(), copy->height()));
        QVERIFY2(QLineF(copyRect.center(), QPointF(away)).length() < 2,
                 qPrintable(QStringLiteral("the copy is drawn at %1, the pointer is at %2, %3")
                                .arg(describe(copyRect)).arg(away.x()).arg(away.y())));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, away);
        QUORVANE_TRY_VERIFY(blockOf(number).isRootBlock());
    }

    // Zoomed out to half size and shifted by (100, 0), a block recorded at
    // canvas (150, 50, 40, 30) gets its ripple at layer (100, 100, 80, 60).
    void theRippleFrameIsInLayerCoordinatesOnceMeasured()
    {
        // With no window here, the only frame the adapter can know is the one recorded by hand
        // below.
        PlacedBlockScene other;
        WorkspaceCanvasAdapter adapter;
        adapter.setWorkspace(other.workspace());
        other.controller().setViewport({{100, 0}, 0.5});
        const Uuid added = other.place("Number", {0, 0});
        const Uuid parent = other.place("Add", {0, 0});
        QVERIFY(adapter.placementFrame(toQString(added)).isNull());

        // Undoing the viewport gives (150 - 100) / 0.5 = 100 across and (50 - 0) / 0.5 = 100 down;
        // the size is only divided, 40 / 0.5 = 80 by 30 / 0.5 = 60.
        other.workspace()->recordFrames(toQString(added), QRectF(150, 50, 40, 30), {});
        QCOMPARE(adapter.placementFrame(toQString(added)).toRectF(), QRectF(100, 100, 80, 60));
        // Plugging the block in takes its ripple frame away, though it had been measured; text
        // that is no block ID gives null as well.
        other.plug(added, parent, 0);
        QVERIFY(adapter.placementFrame(toQString(added)).isNull());
        QVERIFY(adapter.placementFrame(QStringLiteral("not an id")).isNull());
    }

    // A size with nothing in it, or with one side of only 1, leaves the old size standing, however
    // long the other side is. The same good size sent twice gives one signal over all four
    // reports.
    void onlyARealNewCanvasSizeIsReported()
    {
        PlacedBlockScene other;
        WorkspaceCanvasAdapter adapter;
        adapter.setWorkspace(other.workspace());
        const Size before = other.controller().viewportSize().get();
        QSignalSpy reports(other.workspace(), &WorkspaceAdapter::viewportSizeChanged);
        adapter.reportCanvasSize({0, 0});
        adapter.reportCanvasSize({1, 500});
        QCOMPARE(other.controller().viewportSize().get(), before);
        adapter.reportCanvasSize({800, 600});
        adapter.reportCanvasSize({800, 600});
        QCOMPARE(other.controller().viewportSize().get(), (Size{800, 600}));
        QCOMPARE(reports.count(), 1);
    }

private:
    // Press and hold until the block's view shows it as dragged.
    void press(QPoint at, const Uuid& block)
    {
        QTest::mousePress(window(), Qt::LeftButton, {}, at);
        QUORVANE_TRY_VERIFY(isDragging(block));
    }
    // Walks all items below the canvas, since a plugged block's view lies at some depth inside its
    // parent's. The lambda is handed itself as `self` because it cannot call itself by name.
    bool isDragging(const Uuid& block)
    {
        bool dragging = false;
        const auto search = [&](auto&& self, QQuickItem* item) -> void {
            for (QQuickItem* child : item->childItems()) {
                if (child->property("blockId").toString() == toQString(block) && child->property("isDragging").toBool())
                    dragging = true;
                self(self, child);
            }
        };
        search(search, canvas_);
        return dragging;
    }
    void moveTo(QPoint from, QPoint to)
    {
        // The way is covered in eight equal moves, not one jump. From (100, 100) to (180, 140) the
        // first lands on (110, 105), and the eighth exactly on the target.
        constexpr int steps = 8;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(window(), from + (to - from) * i / steps);
    }
    // The window as drawn in a frame after the call.
    QImage grab()
    {
        // The spy has to exist before the update is asked for, or the swap could be missed. The
        // update brings a frame even when nothing on the canvas has changed. If none comes, the
        // empty image returned makes share() give 0.
        QSignalSpy drawn(window(), &QQuickWindow::frameSwapped);
        window()->update();
        if (!testing::waitForSignal(drawn, "a frame of the canvas"))
            return {};
        return window()->grabWindow();
    }
    static void save(const QImage& image, const QString& name)
    {
        // Kept for people to look at, in a folder below the working directory; no check reads
        // these files back.
        QDir().mkpath(QStringLiteral("screenshots"));
        image.save(QStringLiteral("screenshots/") + name + QStringLiteral(".png"));
    }
    static bool containsColour(const QImage& image, const QRect& area, const QColor& colour)
    {
        // One close pixel is enough, because the dragged block may hide most of the slot.
        return share(image, area, colour) > 0;
    }
    // The share of the area's pixels close to the colour.
    static double share(const QImage& image, const QRect& area, const QColor& colour)
    {
        // Parts outside the image are left out of both the count and the total. QRect's bottom()
        // and right() are the last row and column inside it, hence the <= in the loops.
        const QRect clipped = area.intersected(image.rect());
        int close = 0;
        for (int y = clipped.top(); y <= clipped.bottom(); ++y)
            for (int x = clipped.left(); x <= clipped.right(); ++x)
                close += testing::near(image.pixelColor(x, y), colour, 24) ? 1 : 0;
        // An area wholly outside the image would divide by zero, so it counts as 0. Otherwise 25
        // close pixels in a 10 by 10 area give 0.25.
        return clipped.isEmpty() ? 0 : double(close) / (clipped.width() * clipped.height());
    }
    QColor definitionColour(const Uuid& block)
    {
        return toQColor(testing::definitionOf(scene_.controller(), block).color());
    }
    QQuickItem* findEmptySlot(const Uuid& socket)
    {
        // Slots share one object name, so the right one is told by its place: it must cover the
        // centre of the socket's recorded frame. Only sockets of the comparison can be looked up,
        // and `at` throws for one not yet measured.
        const QRectF wanted = toQRectF(blockOf(comparison_).blockPosition().get().socketsPositions.at(socket));
        QQuickItem* found = nullptr;
        const auto search = [&](auto&& self, QQuickItem* item) -> void {
            for (QQuickItem* child : item->childItems()) {
                if (child->objectName() == QStringLiteral("emptySlot")
                    && child->mapRectToItem(canvas_, QRectF(0, 0, child->width(), child->height())).contains(
                        wanted.center()))
                    found = child;
                self(self, child);
            }
        };
        search(search, canvas_);
        return found;
    }

    QQuickItem* view(const Uuid& rootBlock) const
    {
        return renderer_.item(QStringLiteral("block ") + toQString(rootBlock));
    }
    // Where the item is drawn, in canvas coordinates.
    QRectF drawnRect(const QQuickItem* item) const
    {
        return item->mapRectToItem(canvas_, QRectF(0, 0, item->width(), item->height()));
    }
    QRectF socketFrame(const Uuid& block, const Uuid& socket)
    {
        const auto& sockets = blockOf(block).blockPosition().get().socketsPositions;
        const auto found = sockets.find(socket);
        // A socket not yet measured gives an empty rectangle instead of an exception, so callers
        // can poll until the frame appears.
        return found == sockets.end() ? QRectF() : toQRectF(found->second);
    }
    static bool near(const QRectF& a, const QRectF& b)
    {
        // Two opposite corners settle both place and size. A corner off by (0.3, 0.3) is about
        // 0.42 away and passes; one off by (0.5, 0) does not.
        return QLineF(a.topLeft(), b.topLeft()).length() < 0.5 && QLineF(a.bottomRight(), b.bottomRight()).length() < 0.5;
    }
    static QString describe(const QRectF& r)
    {
        return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    QQuickWindow* window() const { return renderer_.window(); }
    // The block must be in the workspace, as the result is dereferenced unchecked. Looking it up
    // afresh on each call lets the polling checks see every change.
    WorkspaceBlock& blockOf(const Uuid& id) { return *scene_.controller().workspace().get().block(id); }
    QRectF frame(const Uuid& id) { return toQRectF(blockOf(id).blockPosition().get().frame); }
    Uuid inputSocket(const Uuid& blockID, std::size_t index)
    {
        return testing::definitionOf(scene_.controller(), blockID).inputSockets().at(index).id;
    }

    // Members are destroyed in reverse order, so the renderer goes before the scene whose blocks
    // it shows, and quiet_ outlasts both.
    testing::QuietDiagnostics quiet_;
    PlacedBlockScene scene_;
    testing::ScreenshotRenderer renderer_;
    // Both point into the rendered scene and are not owned here; they are null until
    // initTestCase() has found them.
    QQuickItem* canvas_ = nullptr;
    WorkspaceCanvasAdapter* targeting_ = nullptr;
    Uuid rule_, comparison_, variable_, number_;
};

} // namespace quorvane

QTEST_MAIN(quorvane::WorkspaceCanvasTest)
#include "WorkspaceCanvasTest.moc"
