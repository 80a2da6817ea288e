// SPDX-License-Identifier: GPL-3.0-or-later
#include "BlockListModel.h"

#include "ModelConversions.h"

#include <QVariantMap>

#include <algorithm>
#include <initializer_list>

namespace quorvane {
namespace {

// The roles whose values differ between two objects of one block.
QList<int> differingRoles(const WorkspaceBlock& old, const WorkspaceBlock& current)
{
    using Role = BlockListModel::Role;
    QList<int> roles;
    // Compares the values held by two observed properties and, when they differ, adds every role
    // that property feeds.
    const auto compare = [&](const auto& a, const auto& b, std::initializer_list<int> fed) {
        if (!(a.get() == b.get()))
            for (int role : fed)
                roles.append(role);
    };
    // The definition identifier is a plain value, not an observed property, so makeRow has no
    // watch for it; a change shows up only here, when the object is swapped.
    if (old.definitionID() != current.definitionID())
        roles.append(Role::DefinitionIdRole);
    compare(old.position(), current.position(), {Role::PositionRole});
    compare(old.astNodeID(), current.astNodeID(), {Role::AstNodeIdRole});
    // Whether a block is a root is reported along with its parent link, so one difference marks
    // both roles.
    compare(old.parentBlockID(), current.parentBlockID(), {Role::ParentBlockIdRole, Role::IsRootBlockRole});
    compare(old.relativePosition(), current.relativePosition(), {Role::RelativePositionRole});
    compare(old.blockPosition(), current.blockPosition(), {Role::FrameRole, Role::SocketFramesRole});
    compare(old.isHovered(), current.isHovered(), {Role::IsHoveredRole});
    compare(old.hoveredSocket(), current.hoveredSocket(), {Role::HoveredSocketIdRole});
    return roles;
}

} // namespace

BlockListModel::BlockListModel(WorkspaceController& controller, QObject* parent)
    : QAbstractListModel(parent)
    , controller_(controller)
{
    // The rows are filled before the signals are connected, so the model is complete as soon as it
    // is constructed.
    synchronize();
    // The document notifies when its set of identifiers changes; the version
    // follows every write, which is when objects can be swapped under an
    // identifier that stays.
    subscriptions_.push_back(controller.workspace().didChange().connect([this] { synchronize(); }));
    subscriptions_.push_back(controller.workspaceVersion().didChange().connect([this] { synchronize(); }));
}

BlockListModel::~BlockListModel() = default;

int BlockListModel::rowCount(const QModelIndex& parent) const
{
    // A list has no nested rows: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant BlockListModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid, foreign and out-of-range indexes, which the unchecked access to rows_ below
    // relies on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    const WorkspaceBlock& block = *row.block;
    switch (role) {
    case BlockIdRole:
        return toQString(row.id);
    case DefinitionIdRole:
        return toQString(block.definitionID());
    case PositionRole:
        return toQPointF(block.position().get());
    case AstNodeIdRole:
        return toQString(block.astNodeID().get());
    case ParentBlockIdRole:
        return toQString(block.parentBlockID().get());
    case IsRootBlockRole:
        return block.isRootBlock();
    case RelativePositionRole:
        if (const std::optional<Point>& relative = block.relativePosition().get())
            return toQPointF(*relative);
        return {};
    case FrameRole:
        return toQRectF(block.blockPosition().get().frame);
    case SocketFramesRole: {
        // QVariantMap keys are strings, so each socket identifier is turned into its text form.
        QVariantMap frames;
        for (const auto& [socketID, frame] : block.blockPosition().get().socketsPositions)
            frames.insert(toQString(socketID), toQRectF(frame));
        return frames;
    }
    case IsHoveredRole:
        return block.isHovered().get();
    case HoveredSocketIdRole:
        return toQString(block.hoveredSocket().get());
    default:
        return {};
    }
}

QHash<int, QByteArray> BlockListModel::roleNames() const
{
    return {
        {BlockIdRole, "blockId"},
        {DefinitionIdRole, "definitionId"},
        {PositionRole, "position"},
        {AstNodeIdRole, "astNodeId"},
        {ParentBlockIdRole, "parentBlockId"},
        {IsRootBlockRole, "isRootBlock"},
        {RelativePositionRole, "relativePosition"},
        {FrameRole, "frame"},
        {SocketFramesRole, "socketFrames"},
        {IsHoveredRole, "isHovered"},
        {HoveredSocketIdRole, "hoveredSocketId"},
    };
}

int BlockListModel::rowOf(const Uuid& blockID) const
{
    const auto found = rowOfBlock_.find(blockID);
    return found == rowOfBlock_.end() ? -1 : found->second;
}

void BlockListModel::synchronize()
{
    const WorkspaceModel::BlockMap& blocks = controller_.workspace().get().blocks;

    bool removed = false;
    // Goes from the last row to the first so that a removal does not shift rows still to be
    // visited. With rows A, B, C, D and B and D gone, it removes row 3, then row 1.
    for (int row = static_cast<int>(rows_.size()) - 1; row >= 0; --row) {
        if (blocks.contains(rows_[static_cast<std::size_t>(row)].id))
            continue;
        beginRemoveRows({}, row, row);
        rows_.erase(rows_.begin() + row);
        endRemoveRows();
        removed = true;
    }
    // One rebuild after all removals is enough, but it must come before the search for added
    // blocks, which reads rowOfBlock_.
    if (removed)
        reindex();

    for (std::size_t row = 0; row < rows_.size(); ++row) {
        // The pass above dropped the rows whose identifier is gone from the document, so at()
        // finds an entry for those that remain.
        const std::shared_ptr<WorkspaceBlock>& current = blocks.at(rows_[row].id);
        if (current == rows_[row].block)
            continue;
        // The differences must be taken before the next statement replaces the row, which gives up
        // its hold on the old object.
        const QList<int> roles = differingRoles(*rows_[row].block, *current);
        // The row is rebuilt even when no value differs, because its subscriptions must move to
        // the new object; otherwise later changes to that object would go unreported.
        rows_[row] = makeRow(rows_[row].id, current);
        if (roles.isEmpty())
            continue;
        const QModelIndex changed = index(static_cast<int>(row));
        emit dataChanged(changed, changed, roles);
    }

    std::vector<Uuid> added;
    for (const auto& [id, block] : blocks)
        if (!rowOfBlock_.contains(id))
            added.push_back(id);
    // An empty insertion has to stop here, as the last row passed to beginInsertRows would come
    // before the first.
    if (added.empty())
        return;
    std::ranges::sort(added);
    const int first = static_cast<int>(rows_.size());
    // Both bounds are inclusive: with 5 rows present and 2 added, the new rows are 5 to 6.
    beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
    for (const Uuid& id : added)
        rows_.push_back(makeRow(id, blocks.at(id)));
    // Runs before endInsertRows, which announces the insertion, so that a slot reacting to it can
    // already look up the new blocks with rowOf.
    reindex();
    endInsertRows();
}

// Builds a row that holds the block and the subscriptions to its observed properties. They belong
// to the row, so erasing or overwriting the row ends them. Each callback keeps the block's
// identifier instead of a row number, which would go stale once an earlier row is removed.
BlockListModel::Row BlockListModel::makeRow(const Uuid& id, std::shared_ptr<WorkspaceBlock> block)
{
    Row row{id, std::move(block), {}};
    const auto watch = [&](Signal<>& didChange, QList<int> roles) {
        row.subscriptions.push_back(
            didChange.connect([this, id, roles = std::move(roles)] { blockChanged(id, roles); }));
    };
    // The parameter was moved from above, so the block is reached through the row.
    const WorkspaceBlock& watched = *row.block;
    // These pairs of property and roles match those in differingRoles. A new observed role belongs
    // in both places, or it will miss either direct changes or swapped objects.
    watch(watched.position().didChange(), {PositionRole});
    watch(watched.astNodeID().didChange(), {AstNodeIdRole});
    watch(watched.parentBlockID().didChange(), {ParentBlockIdRole, IsRootBlockRole});
    watch(watched.relativePosition().didChange(), {RelativePositionRole});
    watch(watched.blockPosition().didChange(), {FrameRole, SocketFramesRole});
    watch(watched.isHovered().didChange(), {IsHoveredRole});
    watch(watched.hoveredSocket().didChange(), {HoveredSocketIdRole});
    return row;
}

void BlockListModel::blockChanged(const Uuid& id, const QList<int>& roles)
{
    // The row is looked up at the moment of the change, and a block without a row is ignored.
    const int row = rowOf(id);
    if (row < 0)
        return;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, roles);
}

void BlockListModel::reindex()
{
    // Rebuilt from scratch because one removal shifts the number of each row after it.
    rowOfBlock_.clear();
    for (std::size_t row = 0; row < rows_.size(); ++row)
        rowOfBlock_.emplace(rows_[row].id, static_cast<int>(row));
}

} // namespace quorvane
