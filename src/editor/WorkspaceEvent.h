// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"
#include "core/Uuid.h"

#include <variant>
#include <vector>

namespace quorvane {

// The notice of one editing operation. It names the blocks, connections and
// expression nodes involved by identifier and carries no copies of them.
class WorkspaceEvent {
public:
    // The cases are told apart by type alone: BlockAdded and BlockRemoved have the same single
    // field, so a receiver must pick the case before it reads the identifier.
    struct BlockAdded {
        Uuid blockID;
        friend bool operator==(const BlockAdded&, const BlockAdded&) = default;
    };
    struct BlockRemoved {
        Uuid blockID;
        friend bool operator==(const BlockRemoved&, const BlockRemoved&) = default;
    };
    // Carries the position after the move only; a receiver that needs the old one must have kept
    // it.
    struct BlockMoved {
        Uuid blockID;
        Point newPosition;
        friend bool operator==(const BlockMoved&, const BlockMoved&) = default;
    };
    struct ConnectionCreated {
        Uuid connectionID;
        Uuid fromBlockID; // the child that was plugged in
        Uuid toBlockID;   // the parent that received it
        friend bool operator==(const ConnectionCreated&, const ConnectionCreated&) = default;
    };
    // Names no blocks, unlike ConnectionCreated, so a receiver that needs the two ends has to know
    // them by connectionID.
    struct ConnectionRemoved {
        Uuid connectionID;
        friend bool operator==(const ConnectionRemoved&, const ConnectionRemoved&) = default;
    };
    struct AstNodeChanged {
        Uuid nodeID;
        friend bool operator==(const AstNodeChanged&, const AstNodeChanged&) = default;
    };
    struct AstNodeRemoved {
        Uuid nodeID;
        friend bool operator==(const AstNodeRemoved&, const AstNodeRemoved&) = default;
    };
    // A batch may itself hold batches, so a receiver that unpacks one has to be ready to recurse.
    // WorkspaceEvent is still incomplete here, which std::vector permits for its element type; a
    // WorkspaceEvent held directly by value would not compile. Equality respects order: the same
    // events in another sequence make a different batch.
    struct BatchUpdate {
        std::vector<WorkspaceEvent> events;
        friend bool operator==(const BatchUpdate&, const BatchUpdate&) = default;
    };
    // Has no fields, so two of these compare equal.
    struct WorkspaceCleared {
        friend bool operator==(const WorkspaceCleared&, const WorkspaceCleared&) = default;
    };

    using Payload = std::variant<BlockAdded, BlockRemoved, BlockMoved, ConnectionCreated, ConnectionRemoved,
                                 AstNodeChanged, AstNodeRemoved, BatchUpdate, WorkspaceCleared>;

    static WorkspaceEvent blockAdded(Uuid blockID) { return {BlockAdded{blockID}}; }
    static WorkspaceEvent blockRemoved(Uuid blockID) { return {BlockRemoved{blockID}}; }
    static WorkspaceEvent blockMoved(Uuid blockID, Point newPosition) { return {BlockMoved{blockID, newPosition}}; }
    static WorkspaceEvent connectionCreated(Uuid connectionID, Uuid fromBlockID, Uuid toBlockID)
    {
        return {ConnectionCreated{connectionID, fromBlockID, toBlockID}};
    }
    static WorkspaceEvent connectionRemoved(Uuid connectionID) { return {ConnectionRemoved{connectionID}}; }
    static WorkspaceEvent astNodeChanged(Uuid nodeID) { return {AstNodeChanged{nodeID}}; }
    static WorkspaceEvent astNodeRemoved(Uuid nodeID) { return {AstNodeRemoved{nodeID}}; }
    static WorkspaceEvent batchUpdate(std::vector<WorkspaceEvent> events) { return {BatchUpdate{std::move(events)}}; }
    static WorkspaceEvent workspaceCleared() { return {WorkspaceCleared{}}; }

    const Payload& payload() const noexcept { return payload_; }

    // The payload of case T, or null when the event is another case.
    template<class T>
    const T* as() const noexcept
    {
        // T must be exactly one of the Payload cases, or this does not compile. The pointer leads
        // into this event and must not outlive it.
        return std::get_if<T>(&payload_);
    }

    // Equal means the same case with equal contents: astNodeChanged and astNodeRemoved of one
    // nodeID differ.
    friend bool operator==(const WorkspaceEvent&, const WorkspaceEvent&) = default;

private:
    // Private, so other code makes its events through the factories above. It has to stay
    // non-explicit, because their braced return statements would reject an explicit constructor.
    WorkspaceEvent(Payload payload)
        : payload_(std::move(payload))
    {
    }

    Payload payload_;
};

} // namespace quorvane
