// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlacedBlockAdapter.h"

#include "ModelConversions.h"

#include <utility>

namespace quorvane {

// Mirrors one block for its view, keeping Qt copies of its state and signalling what changed.
// update stores a new state, compares it with the previous one and then emits. followPosition ties
// the position to the block's own property, so moves between updates are signalled too.
PlacedBlockAdapter::PlacedBlockAdapter(const Uuid& blockID, QObject* parent)
    : QObject(parent)
    , id_(blockID)
{
}

PlacedBlockAdapter::~PlacedBlockAdapter() = default;

QString PlacedBlockAdapter::blockId() const
{
    return toQString(id_);
}

QColor PlacedBlockAdapter::swatchColor() const
{
    return toQColor(state_.swatchColor);
}

void PlacedBlockAdapter::update(std::shared_ptr<WorkspaceBlock> block, PlacedBlockState state, QVariant definition)
{
    const PlacedBlockState old = std::exchange(state_, std::move(state));
    // Must be worked out before definition_ is overwritten on the next line.
    const bool definitionChanged = old.definitionID != state_.definitionID || definition_ != definition;
    definition_ = std::move(definition);
    if (old.displayLabel != state_.displayLabel)
        displayLabel_ = toQString(state_.displayLabel);
    if (old.childBlocks != state_.childBlocks) {
        childBlocks_.clear();
        for (const auto& [socketID, childID] : state_.childBlocks)
            childBlocks_.insert(toQString(socketID), toQString(childID));
    }
    // Taken before followPosition can change it, so that a swapped block signals a move only if
    // the position differs.
    const QPointF oldPosition = position_;
    if (block != block_) {
        block_ = std::move(block);
        followPosition();
    }

    if (old.exists != state_.exists)
        emit existsChanged();
    // The local flag hides the signal of the same name, hence the explicit this.
    if (definitionChanged)
        emit this->definitionChanged();
    if (old.isRootBlock != state_.isRootBlock)
        emit isRootBlockChanged();
    if (position_ != oldPosition)
        emit positionChanged();
    if (old.displayLabel != state_.displayLabel)
        emit displayLabelChanged();
    if (old.swatchColor != state_.swatchColor)
        emit swatchColorChanged();
    if (old.childBlocks != state_.childBlocks)
        emit childBlocksChanged();
}

void PlacedBlockAdapter::followPosition()
{
    // Without a block the subscription is dropped and the position returns to (0, 0).
    if (!block_) {
        positionSubscription_ = {};
        position_ = {};
        return;
    }
    position_ = toQPointF(block_->position().get());
    // Assigning the new subscription replaces the one to the previous block.
    positionSubscription_ = block_->position().didChange().connect([this] {
        position_ = toQPointF(block_->position().get());
        emit positionChanged();
    });
}

} // namespace quorvane
