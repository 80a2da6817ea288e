// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkspaceAdapter.h"

#include "BlockDefinitionData.h"
#include "BlockDisplayValue.h"
#include "BlockValueEditorKind.h"
#include "ModelConversions.h"
#include "ObservedForwarding.h"

#include <QtDebug>

namespace quorvane {
namespace {

// The controller tells sockets apart by identifier alone and looks up the
// rest in the definitions itself.
Socket socketNamed(const Uuid& id)
{
    return Socket{id, SocketType{}, SocketPosition{}, std::nullopt};
}

// Text that is no identifier and an identifier without a block both give null, so the reads built
// on this need a single test.
std::shared_ptr<WorkspaceBlock> findBlock(const WorkspaceController& controller, const QString& blockId)
{
    const std::optional<Uuid> id = uuidFromQString(blockId);
    return id ? controller.workspace().get().block(*id) : nullptr;
}

} // namespace

// Connects the adapter to the controller's observed values. Two subscriptions keep the adapter's
// own caches and placed blocks current; the forwarded ones only emit signals. No placed block
// exists yet, so nothing is refreshed here: placedBlock makes them on demand.
WorkspaceAdapter::WorkspaceAdapter(WorkspaceController& controller, QObject* parent)
    : QObject(parent)
    , controller_(controller)
{
    // First, so that whoever hears of the new version below finds the placed
    // blocks already up to date.
    subscriptions_.push_back(controller.workspaceVersion().didChange().connect([this] { refreshPlacedBlocks(); }));
    // Definitions decide which children are drawable and what a block's definition data holds. The
    // stored occupancy is checked against the workspace version alone, so both caches have to be
    // emptied by hand before the refresh reads them.
    subscriptions_.push_back(controller.blockDefinitions().didChange().connect([this] {
        definitionData_.clear();
        occupancy_.reset();
        refreshPlacedBlocks();
    }));
    subscriptions_.push_back(
        forwardDidChange(controller.workspaceVersion(), this, &WorkspaceAdapter::workspaceVersionChanged));
    subscriptions_.push_back(forwardDidChange(controller.astVersion(), this, &WorkspaceAdapter::astVersionChanged));
    subscriptions_.push_back(forwardDidChange(controller.blockCount(), this, &WorkspaceAdapter::blockCountChanged));
    subscriptions_.push_back(
        forwardDidChange(controller.userConnectCounter(), this, &WorkspaceAdapter::userConnectCounterChanged));
    subscriptions_.push_back(
        forwardDidChange(controller.userDisconnectCounter(), this, &WorkspaceAdapter::userDisconnectCounterChanged));
    // Offset and scale are parts of one viewport value, so a change of either is announced by the
    // same signal.
    subscriptions_.push_back(forwardDidChange(controller.viewport(), this, &WorkspaceAdapter::viewportChanged));
    subscriptions_.push_back(
        forwardDidChange(controller.viewportSize(), this, &WorkspaceAdapter::viewportSizeChanged));
}

WorkspaceAdapter::~WorkspaceAdapter() = default;

// This getter and those after it read through to the controller. No copy is kept here that could
// fall behind the signals.
qint64 WorkspaceAdapter::workspaceVersion() const
{
    return controller_.workspaceVersion().get();
}

qint64 WorkspaceAdapter::astVersion() const
{
    return controller_.astVersion().get();
}

qint64 WorkspaceAdapter::blockCount() const
{
    return controller_.blockCount().get();
}

qint64 WorkspaceAdapter::userConnectCounter() const
{
    return controller_.userConnectCounter().get();
}

qint64 WorkspaceAdapter::userDisconnectCounter() const
{
    return controller_.userDisconnectCounter().get();
}

QPointF WorkspaceAdapter::viewportOffset() const
{
    return toQPointF(controller_.viewport().get().offset);
}

double WorkspaceAdapter::viewportScale() const
{
    return controller_.viewport().get().scale;
}

QSizeF WorkspaceAdapter::viewportSize() const
{
    return toQSizeF(controller_.viewportSize().get());
}

// --- Blocks

void WorkspaceAdapter::moveBlock(const QString& blockId, QPointF position)
{
    // Without a usable identifier the controller is not called and the document stays as it is.
    // The other edits follow the same pattern, and those with a result answer false in that case.
    if (const auto id = identifierArgument(blockId, "WorkspaceAdapter.moveBlock"))
        controller_.moveBlock(*id, toPoint(position));
}

void WorkspaceAdapter::setBlockPosition(const QString& blockId, QPointF position)
{
    if (const auto id = identifierArgument(blockId, "WorkspaceAdapter.setBlockPosition"))
        controller_.setBlockPosition(*id, toPoint(position));
}

void WorkspaceAdapter::moveBlockFromTo(const QString& blockId, QPointF from, QPointF to)
{
    if (const auto id = identifierArgument(blockId, "WorkspaceAdapter.moveBlockFromTo"))
        controller_.moveBlockFromTo(*id, toPoint(from), toPoint(to));
}

void WorkspaceAdapter::removeBlock(const QString& blockId)
{
    if (const auto id = identifierArgument(blockId, "WorkspaceAdapter.removeBlock"))
        controller_.removeBlock(*id);
}

void WorkspaceAdapter::removeBlockTree(const QString& blockId)
{
    if (const auto id = identifierArgument(blockId, "WorkspaceAdapter.removeBlockTree"))
        controller_.removeBlockTree(*id);
}

// --- Connections

bool WorkspaceAdapter::createConnection(const QString& childBlockId, const QString& childSocketId,
                                        const QString& parentBlockId, const QString& parentSocketId)
{
    constexpr const char* operation = "WorkspaceAdapter.createConnection";
    // All four texts are converted before any is tested, so each is checked even when an earlier
    // one has failed.
    const auto child = identifierArgument(childBlockId, operation);
    const auto childSocket = identifierArgument(childSocketId, operation);
    const auto parent = identifierArgument(parentBlockId, operation);
    const auto parentSocket = identifierArgument(parentSocketId, operation);
    if (!child || !childSocket || !parent || !parentSocket)
        return false;
    // The child's pair goes first and the parent's second. Both pairs have the same types, so the
    // compiler would not notice a swap.
    return controller_.createConnection(*child, socketNamed(*childSocket), *parent, socketNamed(*parentSocket));
}

void WorkspaceAdapter::removeConnection(const QString& connectionId)
{
    if (const auto id = identifierArgument(connectionId, "WorkspaceAdapter.removeConnection"))
        controller_.removeConnection(*id);
}

bool WorkspaceAdapter::detachBlock(const QString& blockId)
{
    const auto id = identifierArgument(blockId, "WorkspaceAdapter.detachBlock");
    // The result is the controller's own answer; an unusable identifier ends the expression before
    // the call.
    return id && controller_.detachBlock(*id);
}

// --- Values

bool WorkspaceAdapter::setNumberValue(const QString& blockId, double value)
{
    const auto id = identifierArgument(blockId, "WorkspaceAdapter.setNumberValue");
    return id && controller_.setNumberValue(*id, value);
}

bool WorkspaceAdapter::setColorValue(const QString& blockId, const QString& colorName)
{
    const auto id = identifierArgument(blockId, "WorkspaceAdapter.setColorValue");
    if (!id)
        return false;
    // The name has to match the raw value of a BasicColor. Any other text is reported and leaves
    // the block's colour alone.
    const std::optional<BasicColor> color = basicColorFromRawValue(colorName.toStdString());
    if (!color) {
        qWarning().nospace() << "WorkspaceAdapter.setColorValue - not a colour: " << colorName;
        return false;
    }
    return controller_.setColorValue(*id, *color);
}

// --- Block views

PlacedBlockAdapter* WorkspaceAdapter::placedBlock(const QString& blockId)
{
    // Quiet, like the other reads: a nested view may ask once with the
    // empty text of a socket being emptied.
    const std::optional<Uuid> id = uuidFromQString(blockId);
    if (!id)
        return nullptr;
    // A second request for the same id gives the same object, so several views of one block share
    // it. The map is also what refreshPlacedBlocks walks, so an adapter left out of it would get
    // no updates after its first.
    if (const auto found = placedBlocks_.find(*id); found != placedBlocks_.end())
        return found->second;
    // Owned here: QML leaves an object with a parent alone.
    auto* placed = new PlacedBlockAdapter(*id, this);
    placedBlocks_.emplace(*id, placed);
    // Filled before it is handed out, so the caller gets it with its state in place. The id need
    // not name a block of the document: the state then says the block does not exist, and a later
    // refresh corrects that if one appears.
    refreshPlacedBlock(*placed, occupancy());
    return placed;
}

// Gives the occupancy of the current version and rebuilds it when needed. The reference points
// into occupancy_, so it must not be kept across an edit or a change of definitions.
const SocketOccupancy& WorkspaceAdapter::occupancy()
{
    // Every write of the document is followed by a new version, which finds
    // the version stored here out of date.
    const std::int64_t version = controller_.workspaceVersion().get();
    // With the version at 5 and 20 placed blocks asked for one after another, the first request
    // walks the connections and the other 19 reuse the result. At version 6 the next request
    // builds it again.
    if (!occupancy_ || occupancyVersion_ != version) {
        occupancy_.emplace(controller_.workspace().get(), controller_.blockDefinitions().get());
        occupancyVersion_ = version;
    }
    return *occupancy_;
}

void WorkspaceAdapter::refreshPlacedBlocks()
{
    // Skips the pass over the connections while no view is shown. The occupancy left from an older
    // version does no harm, since the next request compares versions.
    if (placedBlocks_.empty())
        return;
    // Fetched once for the whole loop, so the cost is one pass over the connections plus a lookup
    // for each placed block.
    const SocketOccupancy& current = occupancy();
    for (const auto& [id, placed] : placedBlocks_)
        refreshPlacedBlock(*placed, current);
}

// Works out all that one adapter shows and hands it over in a single update: the block itself,
// null when it is gone, its state and its definition's data.
void WorkspaceAdapter::refreshPlacedBlock(PlacedBlockAdapter& placed, const SocketOccupancy& occupancy)
{
    const WorkspaceModel& workspace = controller_.workspace().get();
    PlacedBlockState state =
        placedBlockState(placed.id(), workspace, controller_.blockDefinitions().get(), occupancy);
    // Looked up before the state is moved into the update, because the key is read from that
    // state.
    QVariant definition = definitionData(state.definitionID);
    placed.update(workspace.block(placed.id()), std::move(state), std::move(definition));
}

// Converts a definition once and answers later requests from the cache, so refreshing many blocks
// of one kind does not repeat the conversion.
QVariant WorkspaceAdapter::definitionData(const std::optional<Uuid>& definitionID)
{
    if (!definitionID)
        return {};
    if (const auto found = definitionData_.find(*definitionID); found != definitionData_.end())
        return found->second;
    const auto& definitions = controller_.blockDefinitions().get();
    const auto definition = definitions.find(*definitionID);
    QVariant data = definition == definitions.end()
        ? QVariant()
        : QVariant::fromValue(BlockDefinitionData::from(definition->second));
    // An id without a definition is stored too, as an invalid QVariant. That answer holds until
    // the definitions change and the cache is cleared.
    definitionData_.emplace(*definitionID, data);
    return data;
}

// Converts the definition anew on each call, without the cache that definitionData keeps for the
// placed blocks. A missing block or definition gives an invalid QVariant.
QVariant WorkspaceAdapter::blockDefinition(const QString& blockId) const
{
    const std::shared_ptr<WorkspaceBlock> block = findBlock(controller_, blockId);
    if (!block)
        return {};
    const std::optional<BlockDefinition> definition = controller_.blockDefinition(block->definitionID());
    return definition ? QVariant::fromValue(BlockDefinitionData::from(*definition)) : QVariant();
}

QString WorkspaceAdapter::childBlock(const QString& blockId, const QString& socketId) const
{
    const std::optional<Uuid> parentID = uuidFromQString(blockId);
    const std::optional<Uuid> socketID = uuidFromQString(socketId);
    if (!parentID || !socketID)
        return {};
    const WorkspaceModel& workspace = controller_.workspace().get();
    for (const BlockConnection& connection : workspace.connectionsInvolvingBlock(*parentID)) {
        // The connections involving a block include the one that plugs it into its own parent.
        // Testing the receiving end drops that one as well as those of the block's other sockets.
        if (connection.toBlockID != *parentID || connection.toSocketID != *socketID)
            continue;
        // A socket ends at most one connection: the first match is the only one.
        const std::shared_ptr<WorkspaceBlock> child = workspace.block(connection.fromBlockID);
        // The same rule as in SocketOccupancy: a child that is missing or has no known definition
        // leaves the socket reading as empty.
        if (!child || !controller_.blockDefinition(child->definitionID()))
            return {};
        return toQString(child->id());
    }
    return {};
}

QString WorkspaceAdapter::displayLabel(const QString& blockId) const
{
    const std::shared_ptr<WorkspaceBlock> block = findBlock(controller_, blockId);
    if (!block)
        return {};
    const std::optional<BlockDefinition> definition = controller_.blockDefinition(block->definitionID());
    if (!definition)
        return {};
    // Qualified, because inside the class the member of the same name hides the free function.
    return QString::fromStdString(quorvane::displayLabel(*definition, *block, controller_.workspace().get()));
}

QColor WorkspaceAdapter::swatchColor(const QString& blockId) const
{
    const std::shared_ptr<WorkspaceBlock> block = findBlock(controller_, blockId);
    // A missing block gives blue, the same colour as the default PlacedBlockState.
    return toQColor(block ? quorvane::swatchColor(*block, controller_.workspace().get()) : BasicColor::blue);
}

// An empty text has three possible causes: no such block, no known definition, or a definition
// without a value editor.
QString WorkspaceAdapter::valueEditorKind(const QString& blockId) const
{
    const std::shared_ptr<WorkspaceBlock> block = findBlock(controller_, blockId);
    if (!block)
        return {};
    const std::optional<BlockDefinition> definition = controller_.blockDefinition(block->definitionID());
    const std::optional<BlockValueEditorKind> kind = definition ? quorvane::valueEditorKind(*definition) : std::nullopt;
    return kind ? toQString(rawValue(*kind)) : QString();
}

double WorkspaceAdapter::numberValue(const QString& blockId) const
{
    const std::shared_ptr<WorkspaceBlock> block = findBlock(controller_, blockId);
    // A missing block reads as 0.0, which a caller cannot tell from a stored zero.
    return block ? quorvane::numberValue(*block, controller_.workspace().get()) : 0.0;
}

bool WorkspaceAdapter::isRootBlock(const QString& blockId) const
{
    const std::shared_ptr<WorkspaceBlock> block = findBlock(controller_, blockId);
    // False for a missing block too, so false alone does not prove that the block is plugged into
    // another.
    return block && block->isRootBlock();
}

QPointF WorkspaceAdapter::blockPosition(const QString& blockId) const
{
    const std::shared_ptr<WorkspaceBlock> block = findBlock(controller_, blockId);
    return block ? toQPointF(block->position().get()) : QPointF();
}

// Stores the frames a view has measured in the block's own observed position value. Each call
// replaces the whole measurement, so a socket absent from socketFrames has no frame afterwards,
// even if an earlier call gave one.
void WorkspaceAdapter::recordFrames(const QString& blockId, const QRectF& frame, const QVariantMap& socketFrames)
{
    const std::shared_ptr<WorkspaceBlock> block = findBlock(controller_, blockId);
    if (!block)
        return;
    BlockPosition measured;
    measured.frame = toRect(frame);
    for (auto entry = socketFrames.cbegin(); entry != socketFrames.cend(); ++entry) {
        // A key that is no identifier is passed over and the other sockets are still recorded. A
        // value that holds no rectangle is converted to an empty one.
        if (const std::optional<Uuid> socketID = uuidFromQString(entry.key()))
            measured.socketsPositions.emplace(*socketID, toRect(entry.value().toRectF()));
    }
    // Set in one write, so an observer finds the block's frame and its sockets' frames from the
    // same measurement.
    block->blockPosition().set(std::move(measured));
}

// Tells whether there was an action to run, not what the action achieved.
bool WorkspaceAdapter::runUndoCheckpoint()
{
    // A copy: the action may install another checkpoint while it runs.
    const auto action = controller_.undoCheckpoint().get().action;
    if (!action)
        return false;
    action();
    return true;
}

// --- Viewport

void WorkspaceAdapter::updateViewportSize(QSizeF size)
{
    controller_.updateViewportSize(toSize(size));
}

void WorkspaceAdapter::pan(double dx, double dy)
{
    controller_.pan(dx, dy);
}

// The scale and the pan distances go on exactly as given; this adapter sets no limits of its own.
void WorkspaceAdapter::zoom(double newScale, QPointF anchor)
{
    controller_.zoom(newScale, toPoint(anchor));
}

void WorkspaceAdapter::resetViewport()
{
    controller_.resetViewport();
}

void WorkspaceAdapter::zoomToFit()
{
    controller_.zoomToFit();
}

} // namespace quorvane
