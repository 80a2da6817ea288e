// SPDX-License-Identifier: GPL-3.0-or-later
// One level won in the real window under Xvfb as a player wins it: from the
// title screen to the level-select board of a fresh data folder, every level
// unlocked through the game's own action, the level opened by clicking its
// slot, its reference solution built block by block with the mouse (dragged
// from the palette onto the canvas or into its parent's socket, values set
// through the value picker by clicking and typing, the canvas zoomed when a
// socket is too small to hit), until the level's completion shows and the
// progress file holds the level's solution. The player only reads positions
// from the game's objects; every change goes through mouse and keyboard.
//
// Run as `LevelPlayerTest <level id>`: it starts itself on a fresh home with
// `--play <level id>`, the game's own start-up path in a new process. The
// solved screen is kept in <build>/screenshots/player/<level id>.png.
#include "RootNavigationAdapter.h"
#include "support/DataFolder.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "ui/bridge/WorkspaceAdapter.h"
#include "ui/game/GameScreenAdapter.h"
#include "ui/picker/NumberFieldFormat.h"

#pragma push_macro("emit")
#undef emit
#include "game/levels/GameLevel.h"
#include "game/progress/PlayerProgressStore.h"
#include "game/solutions/LevelSolutionCatalog.h"
#pragma pop_macro("emit")
#include "support/WaitBound.h"

#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

using testing::centreOf;
using testing::collectShown;
using testing::dataFolder;
using testing::isShown;
using testing::sceneRect;

// The nearest ancestor of the item that clips what it shows.
// The slot of a block face that holds an empty socket: the nearest item
// above it that names a socket.
QQuickItem* slotOf(QQuickItem* emptySocket)
{
    QQuickItem* slot = emptySocket->parentItem();
    while (slot && !slot->property("socketId").isValid())
        slot = slot->parentItem();
    return slot;
}

QQuickItem* clippingAncestor(QQuickItem* item)
{
    for (QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem())
        if (parent->clip())
            return parent;
    return nullptr;
}

// Whether the middle of the item, where a player takes hold of it, lies
// inside every clipping ancestor and the window (a block's frame has room
// for its shadow around the body).
bool isWhollyInView(QQuickItem* item, const QRectF& window)
{
    const QRectF whole = sceneRect(item);
    const QRectF rect = whole.adjusted(whole.width() / 4, whole.height() / 4, -whole.width() / 4, -whole.height() / 4);
    if (!window.contains(rect))
        return false;
    for (QQuickItem* clip = clippingAncestor(item); clip; clip = clippingAncestor(clip))
        if (!sceneRect(clip).contains(rect))
            return false;
    return true;
}

using Screen = RootNavigationAdapter::Screen;

class LevelPlayer : public testing::GamePhase {
    Q_OBJECT

public:
    explicit LevelPlayer(QString levelID) : levelID_(std::move(levelID)) {}

private:
    QString levelID_;

    WorkspaceAdapter* workspaceAdapter() const { return screen()->session()->workspace(); }
    const WorkspaceModel& workspace() const { return session().controller().workspace().get(); }
    QQuickItem* canvasPanel() const { return game->find("canvasPanel"); }

    std::set<QString> blockIDs() const
    {
        std::set<QString> ids;
        for (const auto& [id, block] : workspace().blocks)
            ids.insert(QString::fromStdString(id.toString()));
        return ids;
    }

    // The drawn view of a block: the BlockView whose blockId is the id.
    QQuickItem* blockView(const QString& blockID) const { return testing::blockViewOf(canvasPanel(), blockID); }

    // The empty socket of a block's input, as drawn.
    QQuickItem* emptySocket(const QString& parentID, int inputIndex) const
    {
        const std::optional<Uuid> parent = Uuid::fromString(parentID.toStdString());
        const auto block = parent ? workspace().block(*parent) : nullptr;
        if (!block)
            return nullptr;
        const auto& definitions = session().controller().blockDefinitions().get();
        const auto definition = definitions.find(block->definitionID());
        if (definition == definitions.end()
            || inputIndex >= int(definition->second.inputSockets().size()))
            return nullptr;
        const QString socketID =
            QString::fromStdString(definition->second.inputSockets()[std::size_t(inputIndex)].id.toString());
        QQuickItem* view = blockView(parentID);
        QList<QQuickItem*> found;
        collectShown(
            view,
            [&](QQuickItem* item) {
                if (item->objectName() != QLatin1String("emptySlot"))
                    return false;
                QQuickItem* slot = slotOf(item);
                return slot && slot->property("socketId").toString() == socketID;
            },
            found);
        // A nested block draws its own sockets: the first one found under the
        // parent's view that belongs to it is the one.
        for (QQuickItem* candidate : found) {
            QQuickItem* owner = candidate;
            while (owner && !owner->property("valueTapArea").isValid())
                owner = owner->parentItem();
            if (owner == view)
                return candidate;
        }
        return nullptr;
    }

    QRectF canvasRect() const { return sceneRect(canvasPanel()).adjusted(8, 8, -8, -8); }

    // Brings the palette's block into view by scrolling the palette's lists
    // with the wheel, as a player would.
    QQuickItem* paletteBlock(const QString& name)
    {
        const QString objectName = QStringLiteral("palette_block_") + name;
        const QRectF window(QPointF(0, 0), game->window()->size());
        // The palette's sections come in one after another; a busy machine
        // draws the last ones late.
        if (!testing::waitFor([&] { return game->find(objectName) != nullptr; }, "the palette's block"))
            return nullptr;
        for (int attempt = 0; attempt < 200; ++attempt) {
            QQuickItem* block = game->find(objectName);
            if (!block)
                return nullptr;
            if (isWhollyInView(block, window))
                return block;
            QQuickItem* clip = clippingAncestor(block);
            const QRectF whole = sceneRect(block);
            const QRectF middle = whole.adjusted(whole.width() / 4, whole.height() / 4, -whole.width() / 4,
                                                 -whole.height() / 4);
            for (; clip; clip = clippingAncestor(clip))
                if (!sceneRect(clip).contains(middle))
                    break;
            if (!clip) {
                qWarning() << sceneRect(block) << window << block->parentItem();
                for (QQuickItem* c = clippingAncestor(block); c; c = clippingAncestor(c))
                    qWarning() << sceneRect(block) << "clipped by" << c << sceneRect(c);
                return nullptr;
            }
            const QRectF box = sceneRect(clip), target = sceneRect(block);
            // The wheel over a section's title, not over a row that scrolls sideways.
            QPoint at = box.center().toPoint();
            QList<QQuickItem*> headers;
            collectShown(clip, [](QQuickItem* item) { return item->objectName() == QLatin1String("sectionHeader"); },
                         headers);
            for (QQuickItem* header : headers)
                if (box.contains(sceneRect(header).center())) {
                    at = sceneRect(header).center().toPoint();
                    break;
                }
            // A quick spin of a few notches when the block is far off.
            const auto spin = [&](QPoint notch, double distance) {
                for (int turns = std::clamp(int(distance / 120), 1, 8); turns > 0; --turns)
                    game->wheel(at, notch);
            };
            if (target.top() < box.top())
                spin(QPoint(0, 120), box.top() - target.top());
            else if (target.bottom() > box.bottom())
                spin(QPoint(0, -120), target.bottom() - box.bottom());
            else if (target.left() < box.left())
                game->wheel(at, QPoint(120, 0));
            else
                game->wheel(at, QPoint(-120, 0));
            QTest::qWait(0);
            // A Flickable eases to the new place; aim only once it has stopped.
            QPointF last(-1e9, -1e9);
            (void)testing::waitFor(
                [&] {
                    const QPointF now = sceneRect(block).topLeft();
                    const bool still = now == last;
                    last = now;
                    return still;
                },
                "the palette to stop scrolling");
        }
        if (QQuickItem* block = game->find(objectName))
            for (QQuickItem* c = clippingAncestor(block); c; c = clippingAncestor(c))
                qWarning() << sceneRect(block) << "is clipped by" << c << sceneRect(c);
        return nullptr;
    }

    // A point of the canvas clear of every block, for a new rule's Color block.
    std::optional<QPoint> freeCanvasPoint() const
    {
        QList<QQuickItem*> views;
        collectShown(
            canvasPanel(), [](QQuickItem* item) { return item->property("valueTapArea").isValid(); }, views);
        const QRectF canvas = canvasRect();
        for (double y = canvas.top() + 60; y < canvas.bottom() - 60; y += 40)
            for (double x = canvas.left() + 120; x < canvas.right() - 120; x += 40) {
                const QRectF room(x - 110, y - 50, 360, 100);
                if (std::none_of(views.begin(), views.end(),
                                 [&](QQuickItem* view) { return sceneRect(view).intersects(room); }))
                    return QPoint(int(x), int(y));
            }
        return std::nullopt;
    }

    // Sockets smaller than this on screen are zoomed in on before a drop.
    static constexpr double smallestSocketHeight = 14;

    QQuickItem* rootView(const QString& rootID) const { return game->find(QStringLiteral("block ") + rootID); }

    std::vector<QString> rootIDs() const
    {
        std::vector<QString> ids;
        for (const auto& root : workspace().rootBlocks())
            ids.push_back(QString::fromStdString(root->id().toString()));
        return ids;
    }

    // The lowest edge on screen of the trees other than the one of except.
    std::optional<double> bottomOfTrees(const QString& except = {}) const
    {
        std::optional<double> bottom;
        for (const QString& id : rootIDs())
            if (QQuickItem* view = rootView(id); view && id != except)
                bottom = std::max(bottom.value_or(-1e9), sceneRect(view).bottom());
        return bottom;
    }

    // A point on a root block's own face, in view and clear of the blocks
    // it holds, its empty sockets and its value: where a long press takes
    // hold of the whole tree. Only the newest tree, the rule being built, is
    // ever moved: the canvas draws it above the others, wherever they lie.
    std::optional<QPoint> holdPointOf(const QString& rootID) const
    {
        QQuickItem* view = rootView(rootID);
        if (!view)
            return std::nullopt;
        QList<QQuickItem*> parts;
        collectShown(
            view,
            [](QQuickItem* item) {
                return item->property("valueTapArea").isValid() || item->objectName() == QLatin1String("emptySlot");
            },
            parts);
        QList<QRectF> covered;
        for (QQuickItem* part : parts)
            covered.append(sceneRect(part));
        if (auto* value = view->property("valueTapArea").value<QQuickItem*>())
            covered.append(sceneRect(value));
        const QRectF canvas = canvasRect();
        // Clear of the rounded corners, however small the zoom draws the block.
        const QRectF whole = sceneRect(view);
        const double inset = std::min(6.0, std::min(whole.width(), whole.height()) / 5);
        const QRectF face = whole.adjusted(inset, inset, -inset, -inset);
        const double step = std::clamp(std::min(face.width(), face.height()) / 10, 0.5, 3.0);
        for (double y = face.top(); y < face.bottom(); y += step)
            for (double x = face.left(); x < face.right(); x += step) {
                const QPointF point(x, y);
                if (canvas.contains(point)
                    && std::none_of(covered.begin(), covered.end(), [&](const QRectF& rect) { return rect.contains(point); }))
                    return point.toPoint();
            }
        return std::nullopt;
    }

    // Moves a tree as a player does: a long press on its root block's face
    // until the block lifts, then a drag.
    bool dragTree(const QString& rootID, QPoint from, QPoint to)
    {
        QQuickItem* view = rootView(rootID);
        QQuickItem* pressArea = nullptr;
        for (QQuickItem* child : view ? view->childItems() : QList<QQuickItem*>())
            if (child->property("longPressed").isValid())
                pressArea = child;
        if (!pressArea)
            return false;
        const QPointF before = workspaceAdapter()->blockPosition(rootID);
        QTest::mousePress(game->window(), Qt::LeftButton, {}, from);
        const bool lifted = testing::waitFor([&] { return pressArea->property("longPressed").toBool(); }, "the tree to lift");
        constexpr int steps = 5;
        for (int i = 1; lifted && i <= steps; ++i)
            QTest::mouseMove(game->window(), from + (to - from) * i / steps);
        QTest::mouseRelease(game->window(), Qt::LeftButton, {}, lifted ? to : from);
        return lifted
            && testing::waitFor([&] { return workspaceAdapter()->blockPosition(rootID) != before; }, "the tree to move")
            && game->waitUntilSettled(qPrintable(QStringLiteral("block ") + rootID));
    }

    // One tap on a header zoom button, waiting for the zoom to change.
    void tapZoom(const char* button)
    {
        const double scale = workspaceAdapter()->viewportScale();
        const QPointF offset = workspaceAdapter()->viewportOffset();
        game->clickAt(centreOf(game->find(button)));
        // Not waited for with the wait bound: Fit changes nothing on a canvas
        // that already fits, and the canvas is waited for to settle after.
        (void)QTest::qWaitFor(
            [&] { return workspaceAdapter()->viewportScale() != scale || workspaceAdapter()->viewportOffset() != offset; },
            1000);
    }

    // A point for a new rule's Color block below every tree, so that the new
    // rule comes after the others in reading order and grows into free room;
    // on an empty canvas, a free point.
    std::optional<QPoint> pointAfterTheRules() const
    {
        const std::optional<double> bottom = bottomOfTrees();
        if (!bottom)
            return freeCanvasPoint();
        const QRectF canvas = canvasRect();
        const QPoint point(int(canvas.left() + 130), int(*bottom + 60));
        if (point.y() - 50 < canvas.top() || point.y() + 50 > canvas.bottom())
            return std::nullopt;
        return point;
    }

    // Room for a new rule; when there is none, the workspace is tidied and
    // zoomed out with the header's buttons until there is.
    std::optional<QPoint> roomForANewRule()
    {
        for (int attempt = 0; attempt < 30; ++attempt) {
            if (!waitUntilCanvasSettled())
                return std::nullopt;
            if (const std::optional<QPoint> point = pointAfterTheRules())
                return point;
            tapZoom(attempt == 0 ? "fitButton" : "zoomOutButton");
        }
        return std::nullopt;
    }

    // Drags the tree by its root so that a point of it moves towards the
    // canvas centre, as far as the root's face stays in view; false when
    // the root cannot be taken hold of or would hardly move.
    bool bringTowardsCentre(const QString& rootID, QPointF point)
    {
        const std::optional<QPoint> hold = holdPointOf(rootID);
        if (!hold)
            return false;
        const QRectF canvas = canvasRect().adjusted(12, 12, -12, -12);
        QPointF to = QPointF(*hold) + (canvas.center() - point);
        to = QPointF(std::clamp(to.x(), canvas.left(), canvas.right()), std::clamp(to.y(), canvas.top(), canvas.bottom()));
        if ((to - QPointF(*hold)).manhattanLength() < 24)
            return false;
        return dragTree(rootID, *hold, to.toPoint());
    }

    // What keeps the canvas from being as the game will aim on it, empty
    // when nothing does. A changed tree is laid out in the next frame's
    // layout pass, and its blocks record their frames and those of their
    // empty sockets a few turns after that, outer blocks first. Until then
    // the items' geometry is the old one: a socket aimed at now lies
    // elsewhere once the tree is laid out (a block dropped right after
    // another grows its parent, and the tree, centred on its root, shifts
    // by half the growth), and the drop goes where the pointer then is.
    QStringList canvasUnsettled() const
    {
        QQuickItem* canvas = game->find("workspace_canvas");
        if (!canvas)
            return {QStringLiteral("no canvas is shown")};
        QStringList pending;
        std::map<QString, QQuickItem*> views;
        QList<QQuickItem*> sockets;
        const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            for (QQuickItem* child : item->childItems()) {
                // A canvas item repaints through the layout pass; it moves nothing.
                if (QQuickTest::qIsPolishScheduled(child) && !child->inherits("QQuickCanvasItem"))
                    pending << QStringLiteral("%1 waits for its layout pass").arg(QDebug::toString(child));
                if (child->property("valueTapArea").isValid())
                    views[child->property("blockId").toString()] = child;
                else if (child->objectName() == QLatin1String("emptySlot"))
                    sockets.append(child);
                visit(child);
            }
        };
        visit(canvas);

        const auto drawn = [&](QQuickItem* item) {
            return item->mapRectToItem(canvas, QRectF(0, 0, item->width(), item->height()));
        };
        const auto matches = [](const Rect& recorded, const QRectF& drawn) {
            return qAbs(recorded.minX() - drawn.x()) < 1 && qAbs(recorded.minY() - drawn.y()) < 1
                && qAbs(recorded.width() - drawn.width()) < 1 && qAbs(recorded.height() - drawn.height()) < 1;
        };
        const auto record = [&](QQuickItem* view) -> const BlockPosition* {
            const std::optional<Uuid> id = Uuid::fromString(view->property("blockId").toString().toStdString());
            const auto block = id ? workspace().block(*id) : nullptr;
            return block ? &block->blockPosition().get() : nullptr;
        };
        for (const auto& [id, view] : views) {
            const BlockPosition* recorded = record(view);
            if (!recorded || !matches(recorded->frame, drawn(view)))
                pending << QStringLiteral("block %1 is not recorded where it is drawn").arg(id);
        }
        // The recorded frame of an empty socket, kept by the block whose face holds it.
        const auto recordedSocket = [&](QQuickItem* socket) -> std::optional<Rect> {
            QQuickItem* slot = slotOf(socket);
            QQuickItem* owner = socket;
            while (owner && !owner->property("valueTapArea").isValid())
                owner = owner->parentItem();
            const BlockPosition* recorded = owner ? record(owner) : nullptr;
            const std::optional<Uuid> socketID =
                slot ? Uuid::fromString(slot->property("socketId").toString().toStdString()) : std::nullopt;
            if (!recorded || !socketID)
                return std::nullopt;
            const auto frame = recorded->socketsPositions.find(*socketID);
            return frame == recorded->socketsPositions.end() ? std::nullopt : std::optional<Rect>(frame->second);
        };
        for (QQuickItem* socket : sockets) {
            const std::optional<Rect> recorded = recordedSocket(socket);
            if (!recorded || !matches(*recorded, drawn(socket)))
                pending << QStringLiteral("an empty socket %1 is not recorded where it is drawn")
                               .arg(QDebug::toString(socket));
        }
        return pending;
    }

    // Waits until the canvas is laid out and every block and empty socket
    // is recorded where it is drawn: the game then aims a drop as the
    // player sees the canvas.
    bool waitUntilCanvasSettled() const
    {
        if (testing::waitFor([&] { return canvasUnsettled().isEmpty(); }, "the canvas to settle"))
            return true;
        qWarning() << "the canvas did not settle:" << canvasUnsettled();
        return false;
    }

    // Brings the socket into reach: big enough to hit and in view. The zoom
    // buttons zoom about the canvas centre, so the tree is dragged by its
    // root towards the centre before zooming in on a socket far from it,
    // and zoomed out when its root is out of sight.
    QQuickItem* socketInReach(const QString& rootID, const QString& parentID, int inputIndex)
    {
        for (int attempt = 0; attempt < 80; ++attempt) {
            if (!waitUntilCanvasSettled())
                return nullptr;
            QQuickItem* socket = emptySocket(parentID, inputIndex);
            if (!socket)
                return nullptr;
            const QRectF canvas = canvasRect();
            const QRectF rect = sceneRect(socket);
            const bool inView = canvas.contains(rect);
            if (inView && rect.height() >= smallestSocketHeight)
                return socket;
            constexpr double zoomStep = 1.1;
            const QPointF centre = canvas.center();
            const QRectF zoomed(centre + (rect.topLeft() - centre) * zoomStep, rect.size() * zoomStep);
            if (inView && canvas.contains(zoomed))
                tapZoom("zoomInButton");
            else if (!bringTowardsCentre(rootID, rect.center()))
                tapZoom("zoomOutButton");
        }
        if (QQuickItem* socket = emptySocket(parentID, inputIndex))
            qWarning() << "the socket stayed out of reach at" << sceneRect(socket) << "in" << canvasRect() << "zoomed"
                       << workspaceAdapter()->viewportScale();
        return nullptr;
    }

    // A finished rule whose root is not below every other root comes too
    // early in reading order: its tree is dragged below the others, zoomed
    // out until there is room. Once the picture matches, the order no longer
    // matters and the level is left to complete.
    bool placeAfterTheOtherRules(const QString& rootID)
    {
        for (int attempt = 0; attempt < 40; ++attempt) {
            if (screen()->hasLogicalCompletion())
                return true;
            if (!waitUntilCanvasSettled())
                return false;
            const double y = workspaceAdapter()->blockPosition(rootID).y();
            const std::vector<QString> roots = rootIDs();
            if (std::all_of(roots.begin(), roots.end(), [&](const QString& id) {
                    return id == rootID || workspaceAdapter()->blockPosition(id).y() < y;
                }))
                return true;
            const std::optional<QPoint> hold = holdPointOf(rootID);
            const std::optional<double> bottom = bottomOfTrees(rootID);
            const QRectF canvas = canvasRect().adjusted(12, 12, -12, -12);
            if (hold && bottom) {
                const QPointF grip = QPointF(*hold) - sceneRect(rootView(rootID)).topLeft();
                const QPoint to = (QPointF(canvas.left(), *bottom + 12) + grip).toPoint();
                if (canvas.contains(to)) {
                    dragTree(rootID, *hold, to);
                    continue;
                }
            }
            tapZoom("zoomOutButton");
        }
        return false;
    }

    // Drags a block from the palette to a point; the id of the new block.
    QString dropFromPalette(const QString& name, const std::function<std::optional<QPoint>()>& target)
    {
        QQuickItem* source = paletteBlock(name);
        if (!source) {
            qWarning() << "the palette does not show" << name;
            return {};
        }
        const std::optional<QPoint> point = target();
        if (!point) {
            qWarning() << "no place to drop" << name;
            return {};
        }
        const std::set<QString> before = blockIDs();
        // Each move is handled, and what it posts run, before the next; no
        // move waits for a frame. A few are enough to start the drag and
        // hover the target.
        game->drag(centreOf(source), *point, 5);
        if (!testing::waitFor([&] { return blockIDs().size() == before.size() + 1; }, "the dropped block on the canvas"))
            return {};
        for (const QString& id : blockIDs())
            if (!before.contains(id))
                return id;
        return {};
    }

    // Opens the value picker from the block's value and sets the value.
    bool setValue(const QString& blockID, const WorkspaceBlueprint::Value& value)
    {
        const QString kind = workspaceAdapter()->valueEditorKind(blockID);
        if (const double* number = std::get_if<double>(&value)) {
            if (workspaceAdapter()->numberValue(blockID) == *number)
                return true;
        }
        if (!waitUntilCanvasSettled())
            return false;
        QQuickItem* view = blockView(blockID);
        if (!view
            || !testing::waitFor([&] { return view->property("valueTapArea").value<QQuickItem*>(); },
                                 "the block's value to tap"))
            return false;
        game->clickAt(centreOf(view->property("valueTapArea").value<QQuickItem*>()));
        if (const BasicColor* colour = std::get_if<BasicColor>(&value)) {
            const QString swatch = QStringLiteral("swatch ") + QString::fromLatin1(rawValue(*colour).data(),
                                                                                   qsizetype(rawValue(*colour).size()));
            if (!testing::waitFor([&] { return game->find(swatch) != nullptr; }, "the colour's swatch"))
                return false;
            QQuickItem* button = game->find(swatch);
            if (!testing::waitFor(
                    [&] {
                        return game->find(swatch)
                            && isWhollyInView(game->find(swatch), QRectF(QPointF(0, 0), game->window()->size()));
                    },
                    "the colour's swatch wholly in view"))
                return false;
            game->clickAt(centreOf(button));
            return testing::waitFor([&] { return !game->find(swatch); }, "the colour picker to close");
        }
        const double number = std::get<double>(value);
        if (!testing::waitFor([&] { return game->find("numberField") != nullptr; }, "the number field")
            || !game->waitUntilSettled("numberField"))
            return false;
        game->clickAt(centreOf(game->find("numberField")));
        QTest::keyClick(game->window(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar character : NumberFieldFormat::text(number, QLocale()))
            QTest::keyClick(game->window(), character.toLatin1());
        if (!testing::waitFor([&] { return game->find("applyButton") && game->find("applyButton")->isEnabled(); },
                              "the number picker's Apply button"))
            return false;
        game->clickAt(centreOf(game->find("applyButton")));
        return testing::waitFor([&] { return !game->find("numberField"); }, "the number picker to close")
            && workspaceAdapter()->numberValue(blockID) == number;
    }

    bool built_ = false;

private slots:
    // What the player saw when a step failed.
    void cleanup()
    {
        if (QTest::currentTestFailed() && game && game->window())
            game->screenshot(levelID_ + QStringLiteral("-failed"));
    }

    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void theLevelOpensFromItsSlot()
    {
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        game->navigation()->unlockAllLevels();

        const auto& levels = GameLevel::allLevels();
        const auto level = std::find_if(levels.begin(), levels.end(),
                                        [&](const GameLevel& each) { return QString::fromStdString(each.id) == levelID_; });
        QVERIFY2(level != levels.end(), "no such level");
        const int chapter = int(level->chapter);
        int index = 0;
        for (const GameLevel& each : GameLevel::levelsInChapter(chapter)) {
            if (each.id == level->id)
                break;
            ++index;
        }
        if (chapter != 1) {
            const QByteArray tab = "chapterTab_" + QByteArray::number(chapter);
            QVERIFY(game->click(tab.constData()));
            QUORVANE_TRY_COMPARE(game->navigation()->selectedChapter(), chapter);
        }
        const QByteArray board = "levelBoard_" + QByteArray::number(chapter);
        QUORVANE_TRY_VERIFY(game->find(board.constData()) && qAbs(game->find(board.constData())->mapToScene(QPointF(0, 0)).x()) < 1);
        QVERIFY(game->waitUntilSettled(board.constData()));
        QVERIFY(game->openLevelFromBoard(chapter, index));
        QCOMPARE(game->navigation()->playingLevel().levelID(), levelID_);
        // Unlocked, not solved: no solution is on record yet.
        QVERIFY(!PlayerProgressStore(dataFolder().absolutePath().toStdString())
                     .state()
                     .completedSolutionsByLevelID.contains(levelID_.toStdString()));
    }

    void theReferenceSolutionIsBuiltByMouse()
    {
        QUORVANE_TRY_VERIFY(screen() && screen()->isGameplayUIVisible());
        // A level with a tutorial opens it once the level has come in, in a
        // fresh home; the player reads it through.
        if (screen()->isTutorialAvailable())
            QUORVANE_TRY_VERIFY(screen()->isTutorialActive());
        for (int page = 0; page < 12 && screen()->isTutorialActive(); ++page) {
            QUORVANE_TRY_VERIFY(game->find("nextButton") || game->find("startButton") || !screen()->isTutorialActive());
            if (!screen()->isTutorialActive())
                break;
            QVERIFY(game->turnTutorialPage());
        }
        QUORVANE_TRY_VERIFY(!screen()->isTutorialActive());
        QUORVANE_TRY_VERIFY(screen()->isPanelsVisible());
        QUORVANE_TRY_VERIFY(canvasPanel());
        // The panels slide in as the level opens; aim once they stand still.
        QVERIFY(game->waitUntilSettled("canvasPanel"));
        QVERIFY(game->waitUntilSettled("sectionList"));

        const auto blueprint = LevelSolutionCatalog::solutionBlueprint(levelID_.toStdString());
        QVERIFY2(blueprint, "the level has no reference solution");
        std::map<std::string, std::pair<std::string, int>> parentOf;
        for (const auto& link : blueprint->connections)
            parentOf[link.fromKey] = {link.toKey, link.toInputIndex};

        std::map<std::string, QString> idOf;
        QString ruleRoot;
        for (const auto& block : blueprint->blocks) {
            // Unfinished conditions count leniently (an AND with an empty
            // socket is its other side), so the picture may match before the
            // last block: the level is won then, as a player sees it.
            if (screen()->hasLogicalCompletion())
                break;
            const QString name = QString::fromStdString(block.definitionName);
            QString id;
            const auto parent = parentOf.find(block.key);
            if (parent == parentOf.end()) {
                // The rule before is finished: it must come before this one.
                if (!ruleRoot.isEmpty())
                    QVERIFY2(placeAfterTheOtherRules(ruleRoot), "a rule could not be put after the ones before it");
                id = dropFromPalette(name, [&] { return roomForANewRule(); });
                QVERIFY2(!id.isEmpty(), qPrintable(name + QStringLiteral(" did not land on the canvas")));
                ruleRoot = id;
            } else {
                const QString parentID = idOf.at(parent->second.first);
                const int index = parent->second.second;
                id = dropFromPalette(name, [&]() -> std::optional<QPoint> {
                    QQuickItem* socket = socketInReach(ruleRoot, parentID, index);
                    if (!socket)
                        return std::nullopt;
                    return centreOf(socket);
                });
                QVERIFY2(!id.isEmpty(),
                         qPrintable(QStringLiteral("%1 (%2) could not be dropped into its socket %3")
                                        .arg(name, QString::fromStdString(block.key)).arg(index)));
                QVERIFY2(workspaceAdapter()->isRootBlock(id) == false,
                         qPrintable(QStringLiteral("%1 (%2) did not connect to its parent")
                                        .arg(name, QString::fromStdString(block.key))));
                QVERIFY2(emptySocket(parentID, index) == nullptr,
                         qPrintable(QStringLiteral("%1 (%2) went into another socket")
                                        .arg(name, QString::fromStdString(block.key))));
            }
            idOf[block.key] = id;
            if (block.value)
                QVERIFY2(setValue(id, *block.value),
                         qPrintable(QStringLiteral("the value of %1 (%2) could not be set")
                                        .arg(name, QString::fromStdString(block.key))));
        }
        QVERIFY2(placeAfterTheOtherRules(ruleRoot), "the last rule could not be put after the ones before it");
        if (!screen()->hasLogicalCompletion())
            QCOMPARE(workspace().blocks.size(), blueprint->blocks.size());
        built_ = true;
        // The built workspace, before the completion covers it.
        game->screenshot(levelID_ + QStringLiteral("-built"));
    }

    void theLevelIsCompletedAndSaved()
    {
        if (!built_)
            QSKIP("the solution was not built");
        QUORVANE_TRY_VERIFY(screen()->isCompletionOverlayPresented());
        QUORVANE_TRY_VERIFY(game->find("primaryButton") || game->find("completionPanel"));
        QVERIFY(game->waitUntilSettled(game->find("primaryButton") ? "primaryButton" : "completionPanel"));
        game->screenshot(levelID_);
        const PlayerProgressState progress =
            PlayerProgressStore(dataFolder().absolutePath().toStdString()).state();
        QVERIFY(progress.completedLevelIDs.contains(levelID_.toStdString()));
        const auto solution = progress.completedSolutionsByLevelID.find(levelID_.toStdString());
        QVERIFY2(solution != progress.completedSolutionsByLevelID.end(), "the solution was not saved");
        QCOMPARE(solution->second.blocks.size(), workspace().blocks.size());
    }
};

// The test ctest runs: the level played in a new process on a fresh home.
class LevelPlayerTest : public QObject {
    Q_OBJECT

public:
    explicit LevelPlayerTest(QString levelID) : levelID_(std::move(levelID)) {}

private:
    QString levelID_;

private slots:
    void theLevelIsWonByMouse()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcess process;
        testing::GameWindowRun::startOnHome(process, home, {QStringLiteral("--play"), levelID_});
        QVERIFY(process.waitForStarted(testing::waitMilliseconds()));
        QVERIFY2(process.waitForFinished(-1), "the game did not end");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    // The big levels take longer than Qt Test's five minutes per test
    // function; the test's own timeout, fifteen wait bounds, bounds the run.
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(15 * quorvane::testing::waitMilliseconds()));
    if (argc == 3 && QByteArray(argv[1]) == "--play") {
        QGuiApplication app(argc, argv);
        quorvane::testing::GameWindowRun::prepareApplication();
        quorvane::testing::GameWindowRun::skipIntroductions();
        char* arguments[] = {argv[0]};
        quorvane::LevelPlayer player(QString::fromLocal8Bit(argv[2]));
        return QTest::qExec(&player, 1, arguments);
    }
    if (argc < 2) {
        qWarning("usage: %s <level id>", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    quorvane::LevelPlayerTest test(QString::fromLocal8Bit(argv[1]));
    char* arguments[] = {argv[0]};
    return QTest::qExec(&test, 1, arguments);
}

#include "LevelPlayerTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
