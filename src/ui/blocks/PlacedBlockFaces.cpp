// SPDX-License-Identifier: GPL-3.0-or-later
// The model's headers come first: their Signal::emit must not meet Qt's macro.
#include "core/Signal.h"
#include "core/expression/BasicColor.h"
#include "editor/WorkspaceController.h"

#include "ui/blocks/PlacedBlockFaces.h"

#include "ui/blocks/BlockDefinitionData.h"
#include "ui/blocks/BlockDisplayValue.h"

#include <optional>

namespace quorvane {
namespace {

// Ids arrive from QML as free text. One that does not parse gives an empty optional, which callers
// treat like an unknown id.
std::optional<Uuid> uuid(const QString& text)
{
    return Uuid::fromString(text.toStdString());
}

QString text(const Uuid& id)
{
    return QString::fromStdString(id.toString());
}

// Looks the block up afresh on each call, so no query works on a remembered block. Null stands for
// a malformed id as well as an unknown one, and the shared pointer keeps a found block alive while
// the caller reads it.
std::shared_ptr<WorkspaceBlock> findBlock(const WorkspaceController& controller, const QString& blockId)
{
    const std::optional<Uuid> id = uuid(blockId);
    return id ? controller.workspace().get().block(*id) : nullptr;
}

} // namespace

// Passes each change of the workspace version on as workspaceChanged. The controller is kept by
// reference and must outlive this object.
PlacedBlockFaces::PlacedBlockFaces(WorkspaceController& controller, QObject* parent)
    : QObject(parent)
    , controller_(controller)
    , versionSubscription_(std::make_unique<Subscription>(
          controller.workspaceVersion().didChange().connect([this] { Q_EMIT workspaceChanged(); })))
{
}

// Defined here because destroying the unique_ptr needs the complete Subscription type, which the
// header only declares.
PlacedBlockFaces::~PlacedBlockFaces() = default;

qint64 PlacedBlockFaces::workspaceVersion() const
{
    return controller_.workspaceVersion().get();
}

QVariant PlacedBlockFaces::definition(const QString& blockId) const
{
    const std::shared_ptr<WorkspaceBlock> block = findBlock(controller_, blockId);
    if (!block)
        return {};
    const std::optional<BlockDefinition> definition = controller_.blockDefinition(block->definitionID());
    return definition ? QVariant::fromValue(BlockDefinitionData::from(*definition)) : QVariant();
}

QString PlacedBlockFaces::childBlock(const QString& blockId, const QString& socketId) const
{
    const std::optional<Uuid> parentID = uuid(blockId);
    const std::optional<Uuid> socketID = uuid(socketId);
    if (!parentID || !socketID)
        return {};
    const WorkspaceModel& workspace = controller_.workspace().get();
    // The list holds connections in which the block is either end. The parent is the "to" end, so
    // the test below passes over the block's own link to the block it sits in.
    for (const BlockConnection& connection : workspace.connectionsInvolvingBlock(*parentID)) {
        if (connection.toBlockID != *parentID || connection.toSocketID != *socketID)
            continue;
        // A socket ends at most one connection: the first match is the only one.
        const std::shared_ptr<WorkspaceBlock> child = workspace.block(connection.fromBlockID);
        // A child without a known definition has no face to draw, so it is reported the same way
        // as no child.
        if (!child || !controller_.blockDefinition(child->definitionID()))
            return {};
        return text(child->id());
    }
    return {};
}

QString PlacedBlockFaces::displayLabel(const QString& blockId) const
{
    const std::shared_ptr<WorkspaceBlock> block = findBlock(controller_, blockId);
    if (!block)
        return {};
    const std::optional<BlockDefinition> definition = controller_.blockDefinition(block->definitionID());
    if (!definition)
        return {};
    // The namespace must be spelled out: inside the class the plain name finds this member, which
    // hides the free function.
    return QString::fromStdString(quorvane::displayLabel(*definition, *block, controller_.workspace().get()));
}

QColor PlacedBlockFaces::swatchColor(const QString& blockId) const
{
    const std::shared_ptr<WorkspaceBlock> block = findBlock(controller_, blockId);
    // An unknown block gets blue here, without asking the free function, so a binding still
    // receives a valid colour.
    const BasicColor color = block ? quorvane::swatchColor(*block, controller_.workspace().get()) : BasicColor::blue;
    const RGBComponents rgb = rgbComponents(color);
    return QColor::fromRgbF(float(rgb.red), float(rgb.green), float(rgb.blue));
}

bool PlacedBlockFaces::isRootBlock(const QString& blockId) const
{
    const std::shared_ptr<WorkspaceBlock> block = findBlock(controller_, blockId);
    return block && block->isRootBlock();
}

// An unknown block gives (0, 0), which the caller cannot tell from a block placed at the origin.
QPointF PlacedBlockFaces::position(const QString& blockId) const
{
    const std::shared_ptr<WorkspaceBlock> block = findBlock(controller_, blockId);
    if (!block)
        return {};
    const Point point = block->position().get();
    return {point.x, point.y};
}

// Builds a whole new measurement instead of amending the stored one, so a socket missing from
// socketFrames, such as one that has just been filled, loses its old frame.
void PlacedBlockFaces::recordFrames(const QString& blockId, const QRectF& frame, const QVariantMap& socketFrames)
{
    const std::shared_ptr<WorkspaceBlock> block = findBlock(controller_, blockId);
    if (!block)
        return;
    BlockPosition measured;
    measured.frame = Rect(frame.x(), frame.y(), frame.width(), frame.height());
    for (auto entry = socketFrames.cbegin(); entry != socketFrames.cend(); ++entry) {
        // An entry whose key is not an id is skipped and the rest are still recorded.
        if (const std::optional<Uuid> socketID = uuid(entry.key())) {
            const QRectF rect = entry.value().toRectF();
            measured.socketsPositions.emplace(*socketID, Rect(rect.x(), rect.y(), rect.width(), rect.height()));
        }
    }
    // Set once, after the loop, so that observers get the frame and its sockets together and never
    // a half-filled measurement.
    block->blockPosition().set(std::move(measured));
}

} // namespace quorvane
