// SPDX-License-Identifier: GPL-3.0-or-later
// Blocks dropped from the palette and dragged on the canvas of a level in
// the game's real window under Xvfb, by mouse alone: the placeholder of an
// empty workspace goes with the first block dropped and comes back, whole
// and in the middle of the canvas, when the last one goes, wherever the
// viewport was left; a drop on empty canvas
// plays the placement sound and a drop into a socket only the snap; a block
// dropped at the canvas's edge lands wholly in view, and so does a rule that
// a drop into its socket grows past the edge; a block pulled out of
// its socket, and a whole rule, stay drawn under the pointer all the way
// over the palette, where the drop deletes them; a drag undone puts the
// block back exactly where it stood. The pictures are kept in
// <build>/screenshots/canvas.
#include "RootNavigationAdapter.h"
#include "support/AccessibleTree.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "ui/bridge/BlockDefinitionData.h"
#include "ui/bridge/ModelConversions.h"
#include "ui/bridge/WorkspaceAdapter.h"
#include "ui/game/GameScreenAdapter.h"
#include "support/WaitBound.h"

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>
#include <set>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using testing::centreOf;
using testing::collectShown;
using testing::sceneRect;

// How many pixels of the area show `colour` laid over what the same area
// shows in `under` at that opacity, where that differs visibly from `under`:
// the part of the area where a block of that colour is drawn in `over` and
// not in `under`.
double shareDrawnOver(const QImage& over, const QImage& under, const QRect& area, const QColor& colour, double opacity)
{
    int matching = 0;
    int counted = 0;
    const auto channel = [&](int top, int below) { return opacity * top + (1 - opacity) * below; };
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor seen = over.pixelColor(x, y);
            const QColor before = under.pixelColor(x, y);
            ++counted;
            const double dr = seen.red() - channel(colour.red(), before.red());
            const double dg = seen.green() - channel(colour.green(), before.green());
            const double db = seen.blue() - channel(colour.blue(), before.blue());
            const int change = qAbs(seen.red() - before.red()) + qAbs(seen.green() - before.green())
                + qAbs(seen.blue() - before.blue());
            if (qAbs(dr) <= 10 && qAbs(dg) <= 10 && qAbs(db) <= 10 && change >= 12)
                ++matching;
        }
    return counted == 0 ? 0 : double(matching) / counted;
}

class CanvasDragGameTest : public testing::GamePhase {
    Q_OBJECT

    QString rule;     // a Color block on the canvas
    QString equation; // an Equals block in its socket

    WorkspaceAdapter* workspace() const { return screen()->session()->workspace(); }
    const WorkspaceModel& model() const { return workspace()->controller().workspace().get(); }
    QQuickItem* canvas() const { return game->find("workspace_canvas"); }
    QRectF canvasRect() const { return sceneRect(canvas()); }
    int canvasCount(const char* trigger) const { return canvas()->property(trigger).toInt(); }
    QQuickItem* blockView(const QString& id) const { return game->find(QStringLiteral("block ") + id); }

    std::set<QString> blockIDs() const
    {
        std::set<QString> ids;
        for (const auto& [id, block] : model().blocks)
            ids.insert(toQString(id));
        return ids;
    }

    // Drags the palette's block to the point and returns the new block's id.
    QString dropFromPalette(const char* name, QPoint to)
    {
        const QByteArray objectName = QByteArray("palette_block_") + name;
        if (!game->waitUntilSettled(objectName.constData()))
            return {};
        const std::set<QString> before = blockIDs();
        game->drag(centreOf(game->find(objectName.constData())), to, 5);
        if (!testing::waitFor([&] { return blockIDs().size() == before.size() + 1; }, "the dropped block on the canvas"))
            return {};
        for (const QString& id : blockIDs())
            if (!before.contains(id))
                return id;
        return {};
    }

    // The drawn view of a block, nested or not.
    QQuickItem* anyBlockView(const QString& id) const { return testing::blockViewOf(canvas(), id); }

    // A point on the block's own face, clear of its sockets and the blocks
    // in them: where a long press takes hold of that block.
    std::optional<QPoint> holdPoint(const QString& id) const
    {
        QQuickItem* view = anyBlockView(id);
        if (!view)
            return std::nullopt;
        QList<QQuickItem*> parts;
        collectShown(
            view,
            [](QQuickItem* item) {
                return item->objectName() == QLatin1String("emptySlot") || item->property("valueTapArea").isValid()
                    || item->objectName() == QLatin1String("colorSwatch");
            },
            parts);
        const QRectF face = sceneRect(view).adjusted(6, 6, -6, -6);
        for (double y = face.top(); y < face.bottom(); y += 2)
            for (double x = face.left(); x < face.right(); x += 2)
                if (std::none_of(parts.begin(), parts.end(),
                                 [&](QQuickItem* part) { return sceneRect(part).contains(QPointF(x, y)); }))
                    return QPointF(x, y).toPoint();
        return std::nullopt;
    }

    // Presses on the block until it lifts, then moves the pointer in steps.
    bool liftAndMove(const QString& id, QPoint to)
    {
        const std::optional<QPoint> from = holdPoint(id);
        QQuickItem* view = anyBlockView(id);
        QQuickItem* pressArea = nullptr;
        for (QQuickItem* child : view ? view->childItems() : QList<QQuickItem*>())
            if (child->property("longPressed").isValid())
                pressArea = child;
        if (!from || !pressArea)
            return false;
        QTest::mousePress(window(), Qt::LeftButton, {}, *from);
        if (!testing::waitFor([&] { return pressArea->property("longPressed").toBool(); }, "the block to lift"))
            return false;
        constexpr int steps = 8;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(window(), *from + (to - *from) * i / steps);
        return true;
    }

    // The placeholder of an empty workspace, shown or not.
    QQuickItem* placeholder() const
    {
        return canvas()->findChild<QQuickItem*>(QStringLiteral("emptyWorkspacePlaceholder"));
    }

    // The placeholder is shown, whole and in the middle of the canvas, and
    // read out; kept as <picture>.png.
    void verifyPlaceholderShown(const char* picture)
    {
        QQuickItem* shown = placeholder();
        QVERIFY(shown);
        QUORVANE_TRY_VERIFY(testing::isShown(shown));
        QUORVANE_TRY_VERIFY(testing::readsOutShown(window(), QStringLiteral("Empty Workspace")));
        game->screenshot(QString::fromLatin1(picture));
        const QRectF area = canvasRect();
        QList<QQuickItem*> texts;
        collectShown(shown, [](const QQuickItem* item) { return item->inherits("QQuickText"); }, texts);
        QCOMPARE(texts.size(), 2);
        for (const QQuickItem* text : texts)
            QVERIFY2(area.contains(testing::drawnText(text)),
                     qPrintable(QStringLiteral("\"%1\" is drawn at %2, past the canvas at %3")
                                    .arg(text->property("text").toString(), QDebug::toString(testing::drawnText(text)),
                                         QDebug::toString(area))));
        const QPointF off = sceneRect(shown).center() - area.center();
        QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2,
                 qPrintable(QStringLiteral("the placeholder lies %1 from the canvas's middle").arg(QDebug::toString(off))));
    }

    // Where the pointer goes over the palette, clear of the panel's edges.
    QPoint overThePalette(double down) const
    {
        const QRectF palette = sceneRect(game->find("palettePanel"));
        return QPointF(palette.center().x(), palette.top() + palette.height() * down).toPoint();
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QVERIFY(start(QStringLiteral(QUORVANE_SCREENSHOT_DIR)));

        // A level without a tutorial over the canvas, whose palette offers
        // Color, Equals and Number.
        QVERIFY(game->openLevel("ch1-l04", 1));
    }

    // The placeholder follows the blocks the workspace holds: gone, for the
    // eye and a screen reader, with the first block dropped by mouse; back
    // with the last one's undoing, whole and in the middle of the canvas
    // though the viewport has been fitted to that block meanwhile.
    void thePlaceholderShowsWhileTheWorkspaceIsEmpty()
    {
        QCOMPARE(blockIDs().size(), std::size_t(0));
        verifyPlaceholderShown("placeholder-empty");
        if (QTest::currentTestFailed())
            return;

        const QRectF area = canvasRect();
        const QString id = dropFromPalette("Number", (area.topLeft() + QPointF(area.width() * 0.2, area.height() * 0.25)).toPoint());
        QVERIFY2(!id.isEmpty(), "the Number block did not land");
        QUORVANE_TRY_VERIFY(!testing::isShown(placeholder()));
        QUORVANE_TRY_VERIFY(!testing::readsOutShown(window(), QStringLiteral("Empty Workspace")));
        game->screenshot(QStringLiteral("placeholder-gone"));

        QVERIFY(game->click("fitButton"));
        QUORVANE_TRY_VERIFY(workspace()->viewportOffset() != QPointF());
        QVERIFY(game->click("undoButton"));
        QUORVANE_TRY_VERIFY(blockIDs().empty());
        QVERIFY(workspace()->viewportOffset() != QPointF());
        verifyPlaceholderShown("placeholder-emptied");
        if (QTest::currentTestFailed())
            return;
        // Fitted to nothing, the viewport is back home for the drops below.
        QVERIFY(game->click("fitButton"));
        QUORVANE_TRY_COMPARE(workspace()->viewportOffset(), QPointF());
    }

    // The placement sound marks a block that lands on its own; one that goes
    // into a socket snaps in and plays the snap alone.
    void aDropIntoASocketSnapsWithoutThePlacementSound()
    {
        const int placements = canvasCount("placementSoundTrigger");
        const int snaps = canvasCount("snapHapticTrigger");
        rule = dropFromPalette("Color", canvasRect().center().toPoint() - QPoint(60, 80));
        QVERIFY2(!rule.isEmpty(), "the Color block did not land");
        QUORVANE_TRY_COMPARE(canvasCount("placementSoundTrigger"), placements + 1);
        QCOMPARE(canvasCount("snapHapticTrigger"), snaps);

        QList<QQuickItem*> sockets;
        QUORVANE_TRY_VERIFY((sockets.clear(), collectShown(blockView(rule), QStringLiteral("emptySlot"), sockets),
                             sockets.size() == 1));
        QVERIFY(game->waitUntilSettled(qPrintable(QStringLiteral("block ") + rule)));
        equation = dropFromPalette("Equals", centreOf(sockets.first()));
        QVERIFY2(!equation.isEmpty(), "the Equals block did not land");
        QUORVANE_TRY_COMPARE(canvasCount("snapHapticTrigger"), snaps + 1);
        QVERIFY(!workspace()->isRootBlock(equation));
        // The screen lets go of the last added block shortly after the drop,
        // well after the canvas has judged it.
        QUORVANE_TRY_COMPARE(screen()->lastAddedBlockID(), QString());
        QCOMPARE(canvasCount("placementSoundTrigger"), placements + 1);
        game->screenshot(QStringLiteral("socket-drop"));
    }

    // Dropped with the pointer just inside an edge, the block is moved
    // until the whole of it lies in the canvas.
    void aBlockDroppedAtTheEdgeLandsWhollyInView_data()
    {
        QTest::addColumn<QPointF>("at"); // within the canvas, as fractions of its size
        QTest::newRow("left-edge") << QPointF(0, 0.5);
        QTest::newRow("right-edge") << QPointF(1, 0.6);
        QTest::newRow("bottom-edge") << QPointF(0.3, 1);
        QTest::newRow("top-left-corner") << QPointF(0, 0);
    }

    void aBlockDroppedAtTheEdgeLandsWhollyInView()
    {
        QFETCH(QPointF, at);
        const QRectF area = canvasRect().adjusted(3, 3, -3, -3);
        const QPoint to(qRound(area.left() + at.x() * area.width()), qRound(area.top() + at.y() * area.height()));
        const QString id = dropFromPalette("Number", to);
        QVERIFY2(!id.isEmpty(), "the Number block did not land");
        QUORVANE_TRY_VERIFY(blockView(id));
        QUORVANE_TRY_VERIFY2(canvasRect().contains(sceneRect(blockView(id))),
                             qPrintable(QStringLiteral("the block lies at %1 outside the canvas %2")
                                            .arg(QDebug::toString(sceneRect(blockView(id))), QDebug::toString(canvasRect()))));
        QVERIFY(game->waitUntilSettled(qPrintable(QStringLiteral("block ") + id)));
        game->screenshot(QStringLiteral("edge-drop-") + QString::fromLatin1(QTest::currentDataTag()));
    }

    // A rule dropped at the top edge lands in view; a block dropped into its
    // socket then grows it about its middle, past that edge, and the rule is
    // brought back into view, clear of the canvas's rounded corners.
    void aRuleGrownPastAnEdgeComesBackIntoView()
    {
        const QRectF area = canvasRect();
        const QString grown = dropFromPalette("Color", QPointF(area.center().x(), area.top() + 3).toPoint());
        QVERIFY2(!grown.isEmpty(), "the Color block did not land");
        QUORVANE_TRY_VERIFY(blockView(grown));
        const QRectF clear = area.adjusted(11, 11, -11, -11);
        QUORVANE_TRY_VERIFY(clear.contains(sceneRect(blockView(grown))));
        QList<QQuickItem*> sockets;
        QUORVANE_TRY_VERIFY((sockets.clear(), collectShown(blockView(grown), QStringLiteral("emptySlot"), sockets),
                             sockets.size() == 1));
        QVERIFY(game->waitUntilSettled(qPrintable(QStringLiteral("block ") + grown)));
        const double before = sceneRect(blockView(grown)).height();
        QVERIFY(!dropFromPalette("Equals", centreOf(sockets.first())).isEmpty());
        QUORVANE_TRY_VERIFY(sceneRect(blockView(grown)).height() > before + 8);
        QUORVANE_TRY_VERIFY2(clear.contains(sceneRect(blockView(grown))),
                             qPrintable(QStringLiteral("the grown rule lies at %1, past the canvas %2 less its corners")
                                            .arg(QDebug::toString(sceneRect(blockView(grown))), QDebug::toString(area))));
        QVERIFY(game->waitUntilSettled(qPrintable(QStringLiteral("block ") + grown)));
        game->screenshot(QStringLiteral("grown-at-the-top-edge"));
    }

    // Pulled out of the rule's socket and carried over the palette, the
    // block's floating copy is drawn under the pointer; dropped there, it is
    // deleted. Then the whole rule, faded as it is carried, goes the same way.
    void aBlockCarriedOverThePaletteStaysDrawnUnderThePointer_data()
    {
        QTest::addColumn<bool>("wholeRule");
        QTest::addColumn<double>("opacity"); // of the block drawn under the pointer
        QTest::newRow("pulled-out-of-a-socket") << false << 1.0;
        QTest::newRow("whole-rule") << true << 0.3;
    }

    void aBlockCarriedOverThePaletteStaysDrawnUnderThePointer()
    {
        QFETCH(bool, wholeRule);
        QFETCH(double, opacity);
        QVERIFY2(!rule.isEmpty() && !equation.isEmpty(), "the rule was not built");
        const QString id = wholeRule ? rule : equation;
        const QColor colour = workspace()->blockDefinition(id).value<BlockDefinitionData>().color;

        const QPoint first = overThePalette(0.3);
        QVERIFY2(liftAndMove(id, first), "the block could not be taken hold of");
        // The drawn block: the floating copy, or the rule's own view.
        const auto carried = [&]() -> QQuickItem* {
            return wholeRule ? blockView(rule) : game->find("draggedBlockCopy");
        };
        QUORVANE_TRY_VERIFY(carried() && sceneRect(carried()).contains(first));
        QUORVANE_TRY_VERIFY(game->find("deleteFace") && testing::effectiveOpacity(game->find("deleteFace")) > 0.99);
        if (!wholeRule)
            QUORVANE_TRY_COMPARE(carried()->parentItem()->scale(), 1.0);
        const QRect drawn = sceneRect(carried()).toRect().adjusted(4, 4, -4, -4);
        const QImage carrying = game->screenshot(QStringLiteral("carried-over-palette-") + QTest::currentDataTag());

        // Further down the palette, the place it left shows the palette alone.
        const QPoint second = overThePalette(0.3) + QPoint(0, drawn.height() + 40);
        QTest::mouseMove(window(), second);
        QUORVANE_TRY_VERIFY(sceneRect(carried()).contains(second));
        const QImage left = game->screenshot(QStringLiteral("carried-further-") + QTest::currentDataTag());
        // The block's body covers a third of its place and more (its faded
        // copy as much); cut off by the canvas's panel, it covers none.
        const double share = shareDrawnOver(carrying, left, drawn, colour, opacity);
        QVERIFY2(share > 0.2, qPrintable(QStringLiteral("only %1 of the block's place over the palette shows the block")
                                             .arg(share)));

        QTest::mouseRelease(window(), Qt::LeftButton, {}, second);
        QUORVANE_TRY_VERIFY(!blockIDs().contains(id));
    }

    // A placed block dragged and dropped, then the drop undone by the
    // keyboard's Ctrl+Z or the Undo button: the block is back exactly where
    // the drag found it, in the document and on the screen, however the
    // drop ended.
    void undoingADragPutsTheBlockBackExactly_data()
    {
        QTest::addColumn<QString>("dropOn");
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("empty-canvas") << QStringLiteral("canvas") << true;
        QTest::newRow("trash-corner") << QStringLiteral("trash") << false;
        QTest::newRow("palette") << QStringLiteral("palette") << true;
    }

    void undoingADragPutsTheBlockBackExactly()
    {
        QFETCH(QString, dropOn);
        QFETCH(bool, byKeyboard);
        const QRectF area = canvasRect();
        const QString id = dropFromPalette("Number", (area.topLeft() + QPointF(area.width() * 0.45, area.height() * 0.55)).toPoint());
        QVERIFY2(!id.isEmpty(), "the Number block did not land");
        const QString name = QStringLiteral("block ") + id;
        QVERIFY(game->waitUntilSettled(name));
        const QPointF placed = workspace()->blockPosition(id);
        const QRectF drawn = sceneRect(blockView(id));

        const QPoint to = dropOn == QLatin1String("trash")
            ? (area.topRight() + QPointF(-44, 44)).toPoint()
            : dropOn == QLatin1String("palette") ? overThePalette(0.4)
                                                 : (area.topLeft() + QPointF(area.width() * 0.7, area.height() * 0.8)).toPoint();
        QVERIFY2(liftAndMove(id, to), "the block could not be taken hold of");
        QTest::mouseRelease(window(), Qt::LeftButton, {}, to);
        if (dropOn == QLatin1String("canvas"))
            QUORVANE_TRY_VERIFY(workspace()->blockPosition(id) != placed);
        else
            QUORVANE_TRY_VERIFY(!blockIDs().contains(id));

        if (byKeyboard) {
            // A shortcut answers in the window that has the keyboard.
            window()->requestActivate();
            QUORVANE_TRY_VERIFY(window()->isActive());
            QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
        } else
            QVERIFY(game->click("undoButton"));
        QUORVANE_TRY_VERIFY(blockIDs().contains(id));
        QCOMPARE(workspace()->blockPosition(id), placed);
        QVERIFY(game->waitUntilSettled(name));
        const QPointF moved = sceneRect(blockView(id)).topLeft() - drawn.topLeft();
        QVERIFY2(qAbs(moved.x()) < 0.5 && qAbs(moved.y()) < 0.5,
                 qPrintable(QStringLiteral("the block is drawn %1 from where it stood").arg(QDebug::toString(moved))));
        game->screenshot(QStringLiteral("undone-drop-on-") + dropOn);
        // The next row's drop lands where this block stands.
        QVERIFY(game->click("undoButton"));
        QUORVANE_TRY_VERIFY(!blockIDs().contains(id));
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::GameWindowRun::execAsReturningPlayer<quorvane::CanvasDragGameTest>(argc, argv);
}

#include "CanvasDragGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
