// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ModelHeaders.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace quorvane {

// Every block of the controller's workspace, one row each, keyed by the
// block's identifier (the blockId role); delegates call back with that
// identifier, never a row number.
//
// - A block's own observed property that notifies gives one dataChanged for
//   that block's row, with the roles the property feeds; equal writes, which
//   the block keeps silent, give nothing.
// - Rows are inserted and removed when the set of block identifiers in the
//   document changes. Rows keep their place; new blocks are appended in
//   identifier order (the canvas places blocks by position, not by row).
// - A document write that swaps in a different object under an identifier
//   that stays (an undo restores fresh copies of every block) gives that row
//   one dataChanged with the roles whose values differ between the two
//   objects, and none when all are equal: an undo wakes only the rows of the
//   blocks it changed.
// The controller must outlive the model.
class BlockListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The game's session provides the block list.")

public:
    enum Role {
        BlockIdRole = Qt::UserRole + 1,
        DefinitionIdRole,
        PositionRole,         // QPointF, workspace coordinates
        AstNodeIdRole,        // empty without a node
        ParentBlockIdRole,    // empty for a root block
        IsRootBlockRole,
        RelativePositionRole, // QPointF, or undefined without a parent link
        FrameRole,            // QRectF, the measured frame in canvas coordinates
        SocketFramesRole,     // socket id -> QRectF, as measured
        IsHoveredRole,
        HoveredSocketIdRole,  // empty when none
    };

    explicit BlockListModel(WorkspaceController& controller, QObject* parent = nullptr);
    ~BlockListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row of the block; -1 when the document holds no such block.
    int rowOf(const Uuid& blockID) const;

private:
    struct Row {
        Uuid id;
        std::shared_ptr<WorkspaceBlock> block;
        std::vector<Subscription> subscriptions;
    };

    // Brings the rows in line with the document: removals, swapped objects,
    // then insertions. Idempotent.
    void synchronize();
    Row makeRow(const Uuid& id, std::shared_ptr<WorkspaceBlock> block);
    void blockChanged(const Uuid& id, const QList<int>& roles);
    void reindex();

    WorkspaceController& controller_;
    std::vector<Row> rows_;
    std::unordered_map<Uuid, int> rowOfBlock_;
    std::vector<Subscription> subscriptions_;
};

} // namespace quorvane
