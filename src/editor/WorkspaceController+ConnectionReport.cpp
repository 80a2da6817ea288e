// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/WorkspaceController.h"

#include "core/Diagnostics.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_set>

namespace quorvane {
namespace {

// Prints a multi-line snapshot of the sockets around a connection attempt, for diagnosing one that
// found its socket taken. The small helpers turn ids, numbers, points and frames into text, with
// "nil" for an absent value, and debugConnectionState puts their results together line by line. It
// only reads the workspace, and it copes with blocks that are not in the model by printing that
// they are missing.
std::string id8(const std::optional<Uuid>& id)
{
    return id ? id->shortString() : "nil";
}

std::string number(double value)
{
    char text[64];
    // One decimal place, so 12.34 prints as 12.3. The size argument bounds the write: a huge
    // double would need over 300 characters in this format, and its text is cut to 63 plus the
    // terminator.
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string point(Point value)
{
    return "(" + number(value.x) + ", " + number(value.y) + ")";
}

std::string rect(const std::optional<Rect>& value)
{
    if (!value)
        return "nil";
    return "x:" + number(value->origin.x) + ", y:" + number(value->origin.y) + ", w:" + number(value->size.width)
        + ", h:" + number(value->size.height);
}

std::string flag(bool value)
{
    return value ? "true" : "false";
}

// The block's own line, from "id=" on.
std::string describeBlock(const WorkspaceBlock& block)
{
    return "id=" + id8(block.id()) + ", parent=" + id8(block.parentBlockID().get())
        + ", isChild=" + flag(block.isChildBlock()) + ", position=" + point(block.position().get())
        + ", frame=" + rect(block.blockPosition().get().frame);
}

// Joins the described elements with commas inside brackets: three elements give "[a, b, c]" and an
// empty range gives "[]". The separator goes before each element but the first, so none trails at
// the end.
template<class Range, class Describe>
std::string bracketed(const Range& range, Describe describe)
{
    std::string text = "[";
    bool first = true;
    for (const auto& element : range) {
        text += first ? "" : ", ";
        text += describe(element);
        first = false;
    }
    return text + "]";
}

} // namespace

void WorkspaceController::debugConnectionState(const Uuid& childBlockID, const Socket& childSocket,
                                               const Uuid& parentBlockID, const Socket& targetSocket,
                                               const WorkspaceModel::Connections& conflicts) const
{
    const WorkspaceModel& model = workspace_.get();
    const auto target = model.block(parentBlockID);
    const auto source = model.block(childBlockID);
    // Stays null when the target block is missing as well as when it has no definition, so the one
    // test further down covers both cases.
    const BlockDefinition* definition = target ? definitionOf(*target) : nullptr;
    WorkspaceModel::Connections incoming = model.filterConnections(
        [&](const BlockConnection& connection) { return connection.toBlockID == parentBlockID; });
    // Sorted by socket id so that connections into the same socket stand next to each other in the
    // summary line, which makes a doubly filled socket easy to spot.
    std::ranges::sort(incoming, {}, &BlockConnection::toSocketID);
    std::unordered_set<Uuid> filledSockets;
    for (const BlockConnection& connection : incoming)
        filledSockets.insert(connection.toSocketID);

    Diagnostics::print("🧭 WorkspaceController.debugConnectionState - socket occupancy snapshot");
    Diagnostics::print("  attempt: fromBlock=" + id8(childBlockID) + ", fromSocket=" + id8(childSocket.id)
                       + " -> toBlock=" + id8(parentBlockID) + ", toSocket=" + id8(targetSocket.id)
                       + ", toSocketPosition=" + std::string(rawValue(targetSocket.position)));
    Diagnostics::print("  workspace: blocks=" + std::to_string(model.blocks.size()) + ", connections="
                       + std::to_string(model.connections.size()) + ", incomingToTarget="
                       + std::to_string(incoming.size()));
    Diagnostics::print(source ? "  sourceBlock: " + describeBlock(*source) : "  sourceBlock: missing from workspace");
    if (target) {
        const auto& socketFrames = target->blockPosition().get().socketsPositions;
        // A socket without a recorded frame is printed as "nil"; the iterator is compared with
        // end() before it is dereferenced.
        const auto socketFrame = socketFrames.find(targetSocket.id);
        Diagnostics::print("  targetBlock: " + describeBlock(*target) + ", targetSocketFrame="
                           + rect(socketFrame == socketFrames.end() ? std::nullopt
                                                                    : std::optional<Rect>(socketFrame->second)));
    } else {
        Diagnostics::print("  targetBlock: missing from workspace");
    }
    if (definition) {
        Diagnostics::print("  targetDefinitionSockets: "
                           + bracketed(definition->inputSockets(), [&](const Socket& socket) {
                                 // Filled or empty is judged by the connection entries that lead
                                 // to this block, not by anything stored in the definition's
                                 // socket.
                                 return id8(socket.id) + ":" + (filledSockets.contains(socket.id) ? "filled" : "empty");
                             }));
    }
    for (std::size_t index = 0; index < conflicts.size(); ++index) {
        const BlockConnection& conflict = conflicts[index];
        // The plugged block may be gone while its connection remains; its position and parent then
        // both print as "nil", and the line still names the connection.
        const auto plugged = model.block(conflict.fromBlockID);
        Diagnostics::print("  conflict[" + std::to_string(index) + "]: id=" + id8(conflict.id) + ", fromBlock="
                           + id8(conflict.fromBlockID) + ", fromSocket=" + id8(conflict.fromSocketID) + ", sourcePos="
                           + (plugged ? point(plugged->position().get()) : "nil") + ", sourceParent="
                           + id8(plugged ? plugged->parentBlockID().get() : std::nullopt));
    }
    Diagnostics::print("  incomingToTargetSummary: " + bracketed(incoming, [](const BlockConnection& connection) {
                           return id8(connection.id) + ":" + id8(connection.fromBlockID) + "->"
                               + id8(connection.toSocketID);
                       }));
}

} // namespace quorvane
