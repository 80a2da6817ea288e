// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/blocks/BlockDragHandlingAdapter.h"

#include "ui/bridge/ModelConversions.h"
#include "ui/bridge/PointPredicate.h"
#include "ui/bridge/WorkspaceAdapter.h"


namespace quorvane {
namespace {

// Connects gesture events and properties from the Qt side to a BlockDragHandling, converting
// points, sizes and ids on the way. The handling exists while there is both a workspace and a
// readable block id; until then the gesture calls do nothing. Calls that may start or stop a drag
// run through step, which reports a change of the dragging flag, while the handling's own
// callbacks are passed on as signals. Drag states also travel as variant maps, with one function
// for each direction.
BlockDragHandling::DragValue dragValue(QSizeF translation, QPointF location)
{
    return {toSize(translation), toPoint(location)};
}

} // namespace

// Compares the flag before and after run, so one call emits at most one signal, and none if the
// flag ends as it began. run may destroy handling_, as rebuild does, hence the flag is asked for
// again afterwards.
template<class Step>
void BlockDragHandlingAdapter::step(Step&& run)
{
    const bool wasDragging = isDragging();
    run();
    if (isDragging() != wasDragging)
        emit isDraggingChanged();
}

BlockDragHandlingAdapter::BlockDragHandlingAdapter(QObject* parent)
    : QObject(parent)
{
}

BlockDragHandlingAdapter::~BlockDragHandlingAdapter() = default;

void BlockDragHandlingAdapter::setWorkspace(WorkspaceAdapter* workspace)
{
    if (workspace_ == workspace)
        return;
    workspace_ = workspace;
    // The handling was built on the previous workspace's controller. Without this reset, rebuild
    // would find it and merely change its block id, leaving it tied to the old controller.
    handling_.reset();
    rebuild();
    emit workspaceChanged();
}

void BlockDragHandlingAdapter::setBlockId(const QString& blockId)
{
    if (blockId_ == blockId)
        return;
    blockId_ = blockId;
    rebuild();
    emit blockIdChanged();
}

// No rebuild is needed: the callback installed in rebuild reads isOverTrash_ each time it is
// asked, so a new test applies to a handling that already exists.
void BlockDragHandlingAdapter::setIsOverTrash(const QJSValue& test)
{
    isOverTrash_ = test;
    emit isOverTrashChanged();
}

void BlockDragHandlingAdapter::rebuild()
{
    const std::optional<Uuid> id = uuidFromQString(blockId_);
    if (!workspace_ || !id) {
        // An id that does not parse counts the same as a missing workspace.
        step([&] { handling_.reset(); });
        return;
    }
    if (handling_) {
        // A new block id keeps the existing handling, and with it the callbacks set below.
        handling_->setBlockID(*id);
        return;
    }
    handling_ = std::make_unique<BlockDragHandling>(workspace_->controller(), *id);
    // The callbacks capture this, which holds because the adapter owns the handling through
    // handling_. A missing location is passed on as an invalid QVariant, distinct from the point
    // (0, 0).
    handling_->setOnDragStateChanged([this](const DragState& state, std::optional<Point> location) {
        emit dragStateChanged(dragStateData(state), location ? QVariant(toQPointF(*location)) : QVariant());
    });
    handling_->setIsOverTrash([this](Point point) { return askIsOverTrash(point); });
    handling_->setOnDroppedOnTrash([this](const Uuid& blockID) { emit droppedOnTrash(toQString(blockID)); });
}

bool BlockDragHandlingAdapter::askIsOverTrash(Point point)
{
    return askPointPredicate(*this, isOverTrash_, point, "BlockDragHandlingAdapter.isOverTrash");
}

void BlockDragHandlingAdapter::recordGeometry()
{
    if (handling_)
        handling_->recordGeometry();
}

void BlockDragHandlingAdapter::updateStartLocation()
{
    if (handling_)
        handling_->updateStartLocation();
}

void BlockDragHandlingAdapter::firstStageChanged(bool pressed)
{
    if (handling_)
        handling_->firstStageChanged(pressed);
}

void BlockDragHandlingAdapter::secondStageChanged(bool pressed)
{
    // This stage can change without any drag value yet; dragChanged makes the same call with one.
    if (handling_)
        step([&] { handling_->secondStageChanged(pressed, std::nullopt); });
}

void BlockDragHandlingAdapter::dragChanged(bool pressed, QSizeF translation, QPointF location)
{
    if (handling_)
        step([&] { handling_->secondStageChanged(pressed, dragValue(translation, location)); });
}

void BlockDragHandlingAdapter::endedWithoutDrag()
{
    if (handling_)
        step([&] { handling_->ended(std::nullopt); });
}

void BlockDragHandlingAdapter::endedWithDrag(QSizeF translation, QPointF location)
{
    if (handling_)
        step([&] { handling_->ended(dragValue(translation, location)); });
}

void BlockDragHandlingAdapter::cancelled()
{
    if (handling_)
        step([&] { handling_->cancelled(); });
}

QVariantMap BlockDragHandlingAdapter::dragStateData(const DragState& state)
{
    const DragState::Dragging* drag = state.drag();
    // An idle state carries the flag alone, so readers must check "dragging" before using the
    // other keys.
    if (!drag)
        return {{QStringLiteral("dragging"), false}};
    return {
        {QStringLiteral("dragging"), true},
        {QStringLiteral("blockID"), toQString(drag->blockID)},
        {QStringLiteral("startPosition"), toQPointF(drag->startPosition)},
        {QStringLiteral("currentPosition"), toQPointF(drag->currentPosition)},
        {QStringLiteral("initialCanvasFrame"),
         drag->initialCanvasFrame ? QVariant(toQRectF(*drag->initialCanvasFrame)) : QVariant()},
        {QStringLiteral("isChildBlock"), drag->isChildBlock},
    };
}

DragState BlockDragHandlingAdapter::dragStateFromData(const QVariantMap& data)
{
    const auto blockID = uuidFromQString(data.value(QStringLiteral("blockID")).toString());
    // A missing key gives an invalid QVariant, which reads as false or an empty string, so an
    // empty map becomes idle. So does a map with "dragging" true but an unreadable block id.
    if (!data.value(QStringLiteral("dragging")).toBool() || !blockID)
        return DragState::idle();
    const QVariant frame = data.value(QStringLiteral("initialCanvasFrame"));
    return DragState::dragging({
        .blockID = *blockID,
        .startPosition = toPoint(data.value(QStringLiteral("startPosition")).toPointF()),
        .currentPosition = toPoint(data.value(QStringLiteral("currentPosition")).toPointF()),
        .initialCanvasFrame = frame.isValid() ? std::optional<Rect>(toRect(frame.toRectF())) : std::nullopt,
        .isChildBlock = data.value(QStringLiteral("isChildBlock")).toBool(),
    });
}

} // namespace quorvane
