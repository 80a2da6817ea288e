// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkspaceCanvasAdapter.h"

#include "ui/blocks/BlockDragHandlingAdapter.h"
#include "ui/bridge/ModelConversions.h"
#include "ui/bridge/PointPredicate.h"
#include "ui/canvas/CanvasPlacement.h"

#include <algorithm>

namespace quorvane {
namespace {

// Translates between QML values and the drag targeting: setters and drag reports are converted and
// passed in, and the getters turn the targeting's answers into maps and texts afresh on each read.
// The targeting object exists only while a workspace is set, so a method that finds targeting_
// non-null may use workspace_ as well. Updates end with targetingChanged, which makes QML bindings
// read the getters again. The methods that take a block identifier look the block up in the
// controller's model instead, and of these keepInView alone writes to it.
QVariantMap targetData(const SocketTarget& target)
{
    return {{QStringLiteral("blockID"), toQString(target.blockID)},
            {QStringLiteral("socketID"), toQString(target.socketID)}};
}

QVariantList targetList(const CanvasDragTargeting::SocketTargets& targets)
{
    QVariantList list;
    for (const SocketTarget& target : targets)
        list.append(targetData(target));
    return list;
}

} // namespace

WorkspaceCanvasAdapter::WorkspaceCanvasAdapter(QObject* parent)
    : QObject(parent)
{
}

WorkspaceCanvasAdapter::~WorkspaceCanvasAdapter() = default;

void WorkspaceCanvasAdapter::setWorkspace(WorkspaceAdapter* workspace)
{
    if (workspace_ == workspace)
        return;
    // The old targeting was built on the previous workspace's controller, so it is dropped before
    // a new one is made. Both signals wait until the pair matches again, as their handlers may
    // read any property.
    workspace_ = workspace;
    targeting_.reset();
    if (workspace_) {
        targeting_ = std::make_unique<CanvasDragTargeting>(workspace_->controller());
        // The lambda reads isOverPalette_ when it is called, so a function set later takes effect
        // without wiring it again. It may capture this because the adapter owns the targeting and,
        // targeting_ being the last member, destroys it before isOverPalette_.
        targeting_->setIsOverPalette(
            [this](Point point) { return askPointPredicate(*this, isOverPalette_, point, "WorkspaceCanvas.isOverPalette"); });
    }
    emit workspaceChanged();
    emit targetingChanged();
}

void WorkspaceCanvasAdapter::setCanvasWidth(double width)
{
    if (canvasWidth_ == width)
        return;
    // Only stored here: the width reaches the targeting with the next drag report or trash test,
    // so targetingChanged is not emitted.
    canvasWidth_ = width;
    emit canvasWidthChanged();
}

void WorkspaceCanvasAdapter::setIsOverPalette(const QJSValue& test)
{
    // There is no equality test, so each assignment emits, even of the same function.
    isOverPalette_ = test;
    emit isOverPaletteChanged();
}

void WorkspaceCanvasAdapter::setPaletteDragLocation(const QVariant& location)
{
    if (paletteDragLocation_ == location)
        return;
    paletteDragLocation_ = location;
    emit paletteDragChanged();
    // Location and definition arrive through separate setters, and each change updates the
    // targeting. Between the two it can see a location without a definition, or the reverse.
    updatePaletteDrag();
}

void WorkspaceCanvasAdapter::setPaletteDragDefinitionId(const QString& definitionId)
{
    if (paletteDragDefinitionId_ == definitionId)
        return;
    paletteDragDefinitionId_ = definitionId;
    emit paletteDragChanged();
    updatePaletteDrag();
}

void WorkspaceCanvasAdapter::updatePaletteDrag()
{
    if (!targeting_)
        return;
    const auto& definitions = workspace_->controller().blockDefinitions().get();
    // A text that is no identifier, or one that names no known definition, becomes a null
    // definition rather than an early return, so the targeting still learns that the drag changed.
    const auto id = uuidFromQString(paletteDragDefinitionId_);
    const auto found = id ? definitions.find(*id) : definitions.end();
    const BlockDefinition* definition = found == definitions.end() ? nullptr : &found->second;
    // QML's undefined arrives as an invalid QVariant and its null as a null one. Without both
    // tests toPointF() would turn either into (0, 0), which is a real point of the canvas.
    const std::optional<Point> location = paletteDragLocation_.isValid() && !paletteDragLocation_.isNull()
        ? std::optional<Point>(toPoint(paletteDragLocation_.toPointF()))
        : std::nullopt;
    targeting_->updatePaletteDrag(location, definition);
    emit targetingChanged();
}

void WorkspaceCanvasAdapter::updateDragInCanvas(const QVariantMap& state, const QVariant& location)
{
    if (!targeting_)
        return;
    // Undefined and null both mean no location, as in updatePaletteDrag.
    const std::optional<Point> point = location.isValid() && !location.isNull()
        ? std::optional<Point>(toPoint(location.toPointF()))
        : std::nullopt;
    targeting_->updateDragInCanvas(BlockDragHandlingAdapter::dragStateFromData(state), point, canvasWidth_);
    emit targetingChanged();
}

bool WorkspaceCanvasAdapter::isPointOverTrash(QPointF point) const
{
    return targeting_ && targeting_->isPointOverTrash(toPoint(point), canvasWidth_);
}

void WorkspaceCanvasAdapter::reportCanvasSize(QSizeF size)
{
    if (!workspace_ || size.width() <= 1 || size.height() <= 1 || workspace_->viewportSize() == size)
        return;
    workspace_->updateViewportSize(size);
}

QVariant WorkspaceCanvasAdapter::placementFrame(const QString& blockId) const
{
    const auto id = uuidFromQString(blockId);
    if (!targeting_ || !id)
        return {};
    const WorkspaceController& controller = workspace_->controller();
    const WorkspaceModel& workspace = controller.workspace().get();
    const auto block = workspace.block(*id);
    // A root block whose definition is not in the controller's table gets no frame either.
    if (!block || !block->isRootBlock() || !controller.blockDefinitions().get().contains(block->definitionID()))
        return {};
    // A side of one point or less counts as not yet measured.
    const Rect frame = block->blockPosition().get().frame;
    if (frame.width() <= 1 || frame.height() <= 1)
        return {};
    // The stored frame is in canvas points, so it is converted to the zoomed layer's coordinates.
    return toQRectF(targeting_->canvasRectToWorkspace(frame));
}

bool WorkspaceCanvasAdapter::keepInView(const QString& blockId)
{
    const auto id = uuidFromQString(blockId);
    if (!workspace_ || !id)
        return false;
    WorkspaceController& controller = workspace_->controller();
    const auto block = controller.workspace().get().block(*id);
    if (!block || !block->isRootBlock())
        return false;
    const Rect frame = block->blockPosition().get().frame;
    if (frame.width() <= 1 || frame.height() <= 1)
        return false;
    const Size shift = CanvasPlacement::shiftIntoView(frame, controller.viewportSize().get());
    // A zero shift leaves the stored position unwritten and reports that nothing moved.
    if (shift == Size{})
        return false;
    // The frame is in canvas points, the position in workspace units.
    const double scale = std::max(controller.viewport().get().scale, 0.0001);
    const Point position = block->position().get();
    // A shift of 30 canvas points at scale 1.5 moves the position by 20 workspace units. The floor
    // of 0.0001 on the scale keeps the division finite when the scale is 0.
    controller.setBlockPosition(*id, {position.x + shift.width / scale, position.y + shift.height / scale});
    return true;
}

QString WorkspaceCanvasAdapter::rootBlockOf(const QString& blockId) const
{
    const auto id = uuidFromQString(blockId);
    if (!workspace_ || !id)
        return {};
    const WorkspaceModel& model = workspace_->controller().workspace().get();
    // Climbs the parent links one block at a time. In a tree of three nested blocks the innermost
    // reaches its root on the third pass, within the four that the bound allows.
    auto block = model.block(*id);
    // A parent link that loops would never reach a root: give up after as
    // many steps as there are blocks.
    for (std::size_t steps = 0; block && steps <= model.blocks.size(); ++steps) {
        const std::optional<Uuid> parent = block->parentBlockID().get();
        if (!parent)
            return toQString(block->id());
        // A parent identifier that names no block ends the loop, so a broken chain gives the same
        // empty text as an unknown block.
        block = model.block(*parent);
    }
    return {};
}

QVariantList WorkspaceCanvasAdapter::acceptingSocketTargets() const
{
    return targeting_ ? targetList(targeting_->acceptingSocketTargets()) : QVariantList();
}

QVariantList WorkspaceCanvasAdapter::rejectingSocketTargets() const
{
    return targeting_ ? targetList(targeting_->rejectingSocketTargets()) : QVariantList();
}

QVariant WorkspaceCanvasAdapter::activeSocketTarget() const
{
    // A QVariant holding nullptr reaches QML as null, whereas an empty QVariant would arrive as
    // undefined.
    if (!targeting_ || !targeting_->activeSocketTarget())
        return QVariant::fromValue(nullptr);
    return targetData(*targeting_->activeSocketTarget());
}

QVariant WorkspaceCanvasAdapter::ghostPreviewLabel() const
{
    // An absent label is an empty QVariant, so QML sees undefined here and not the null used for
    // absent targets.
    if (!targeting_ || !targeting_->ghostPreviewLabel())
        return {};
    return toQString(*targeting_->ghostPreviewLabel());
}

QVariant WorkspaceCanvasAdapter::dragOverlayInfo() const
{
    if (!targeting_ || !targeting_->dragOverlayInfo())
        return QVariant::fromValue(nullptr);
    const DragOverlayInfo& info = *targeting_->dragOverlayInfo();
    const Point centre = info.currentCenter();
    return QVariantMap{{QStringLiteral("blockID"), toQString(info.blockID)},
                       {QStringLiteral("centerX"), centre.x},
                       {QStringLiteral("centerY"), centre.y}};
}

QString WorkspaceCanvasAdapter::draggedChildBlockID() const
{
    return targeting_ ? toQString(targeting_->draggedChildBlockID()) : QString();
}

bool WorkspaceCanvasAdapter::isDragging() const
{
    return targeting_ && !targeting_->currentDragState().isIdle();
}

bool WorkspaceCanvasAdapter::isTrashHighlighted() const
{
    return targeting_ && targeting_->isTrashHighlighted();
}

bool WorkspaceCanvasAdapter::paletteHighlighted() const
{
    return targeting_ && targeting_->paletteHighlighted();
}

QVariant WorkspaceCanvasAdapter::paletteDropTarget() const
{
    if (!targeting_ || !targeting_->paletteDropTarget())
        return QVariant::fromValue(nullptr);
    // The block's key is parentBlockID here but blockID in targetData, so the two kinds of map are
    // not interchangeable in QML.
    const auto& target = *targeting_->paletteDropTarget();
    return QVariantMap{{QStringLiteral("parentBlockID"), toQString(target.parentBlockID)},
                       {QStringLiteral("socketID"), toQString(target.socketID)}};
}

} // namespace quorvane
