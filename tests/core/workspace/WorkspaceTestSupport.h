// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Signal.h"
#include "core/Uuid.h"
#include "core/workspace/WorkspaceBlock.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::testing {

// A readable fixed identifier: every byte is tag.
inline Uuid idFor(std::uint8_t tag)
{
    Uuid::Bytes bytes{};
    bytes.fill(tag);
    return Uuid(bytes);
}

// Gives each block the same definition identifier. The node comes last here but before the parent
// in the constructor; both are optional identifiers, so swapping them would still compile.
inline std::shared_ptr<WorkspaceBlock> makeBlock(const Uuid& id, Point position = {},
                                                 std::optional<Uuid> parentID = std::nullopt,
                                                 std::optional<Point> relativePosition = std::nullopt,
                                                 std::optional<Uuid> nodeID = std::nullopt)
{
    return std::make_shared<WorkspaceBlock>(id, idFor(0xDD), position, nodeID, parentID, relativePosition);
}

// Counts the change notifications of all seven observed properties of one
// block, by property name. Each notifying write counts once (its didChange).
class BlockNotifications {
public:
    explicit BlockNotifications(WorkspaceBlock& block)
    {
        watch("position", block.position());
        watch("astNodeID", block.astNodeID());
        watch("parentBlockID", block.parentBlockID());
        watch("relativePosition", block.relativePosition());
        watch("blockPosition", block.blockPosition());
        watch("isHovered", block.isHovered());
        watch("hoveredSocket", block.hoveredSocket());
    }

    // A property that has not notified has no entry, since the first notification creates it.
    const std::map<std::string, int>& counts() const { return counts_; }
    int total() const
    {
        int sum = 0;
        for (const auto& [name, count] : counts_)
            sum += count;
        return sum;
    }

private:
    template<class T>
    void watch(std::string name, Observed<T>& property)
    {
        // The callback captures this, so the counter must stay where it was constructed: callbacks
        // of a copied or moved counter would still write to the first one.
        subscriptions_.push_back(property.didChange().connect([this, name] { ++counts_[name]; }));
    }

    std::map<std::string, int> counts_;
    // Declared after counts_ and so destroyed before it, because the callbacks held through these
    // subscriptions write to counts_.
    std::vector<Subscription> subscriptions_;
};

} // namespace quorvane::testing
