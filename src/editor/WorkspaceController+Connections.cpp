// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/WorkspaceController.h"

#include "core/Diagnostics.h"
#include "core/catalogue/ConnectionGraph.h"

#include <sstream>
#include <string>
#include <string_view>

namespace quorvane {
namespace {

// Makes, removes and relinks the connections between blocks, together with the parent links and
// AST node slots that go with them. createConnection runs all its checks on the current model
// before it copies it, so a refused attempt changes nothing. It then edits the copy and installs
// it with setWorkspace. removeConnection and detachBlock also work on a copy and empty the
// parent's slot before they free the child. relinkChildBlock differs: it edits in place and sets
// only the parent link.
constexpr std::string_view operation = "WorkspaceController.createConnection - ";

void report(std::string_view pictograph, const std::string& message)
{
    Diagnostics::print(std::string(pictograph) + " " + std::string(operation) + message);
}

std::string_view caseName(ValidationResult result)
{
    // Without a default case, compilers that check switches over enums can point out a newly added
    // enumerator. The return after the switch covers a value that matches none of the cases.
    switch (result) {
    case ValidationResult::valid:
        return "valid";
    case ValidationResult::invalidType:
        return "invalidType";
    case ValidationResult::socketOccupied:
        return "socketOccupied";
    case ValidationResult::circularConnection:
        return "circularConnection";
    case ValidationResult::sameBlock:
        return "sameBlock";
    }
    return "unknown";
}

std::string flag(bool value)
{
    return value ? "true" : "false";
}

// What the socket rules read of the document.
ConnectionGraph connectionGraph(const WorkspaceModel& model)
{
    ConnectionGraph graph;
    for (const auto& [blockID, block] : model.blocks)
        graph.blockDefinitionIDs.emplace(blockID, block->definitionID());
    for (const auto& [connectionID, connection] : model.connections)
        graph.connections.push_back(connection);
    return graph;
}

} // namespace

bool WorkspaceController::createConnection(const Uuid& childBlockID, const Socket& childSocket,
                                           const Uuid& parentBlockID, const Socket& parentSocket)
{
    report("🔗", "fromBlock: " + childBlockID.shortString() + ", toBlock: " + parentBlockID.shortString()
                     + ", toSocket: " + parentSocket.id.shortString());
    const WorkspaceModel& model = workspace_.get();
    const auto child = model.block(childBlockID);
    // The parent is looked up only when the child was found, so the single null test below covers
    // both blocks.
    const auto parent = child ? model.block(parentBlockID) : nullptr;
    if (!parent) {
        report("❌", "blocks not found");
        return false;
    }
    report("🔗", "fromBlock.isChildBlock: " + flag(child->isChildBlock())
                     + ", toBlock.isChildBlock: " + flag(parent->isChildBlock()));
    if (childBlockID == parentBlockID) {
        report("❌", "cannot connect block to itself");
        return false;
    }

    const BlockDefinition* childDefinition = definitionOf(*child);
    const BlockDefinition* parentDefinition = definitionOf(*parent);
    if (!childDefinition || !parentDefinition)
        return false;
    // The caller's socket counts only if its id is that of the child definition's own output; a
    // block whose definition has no output cannot be plugged in anywhere.
    const std::optional<Socket>& output = childDefinition->outputSocket();
    if (!output || output->id != childSocket.id)
        return false;
    const std::optional<std::size_t> socketIndex = inputSocketIndex(*parentDefinition, parentSocket.id);
    if (!socketIndex)
        return false;
    // Taken from the definition, not from the caller's parentSocket, of which only the id is used.
    // The position and index that later choose the AST slot therefore both come from the parent's
    // definition.
    const Socket targetSocket = parentDefinition->inputSockets()[*socketIndex];

    // Both ids must match, since socket ids belong to the definition and two blocks sharing one
    // would have the same ids. A child already plugged into this very socket meets its own
    // connection here, so repeating a connection is refused too.
    const WorkspaceModel::Connections conflicts = model.filterConnections([&](const BlockConnection& connection) {
        return connection.toBlockID == parentBlockID && connection.toSocketID == parentSocket.id;
    });
    if (!conflicts.empty()) {
        report("❌", "socket already connected");
        debugConnectionState(childBlockID, childSocket, parentBlockID, targetSocket, conflicts);
        return false;
    }

    const std::optional<Uuid> childNodeID = child->astNodeID().get();
    const std::optional<AnyASTNode> childNode = childNodeID ? model.astNode(*childNodeID) : std::nullopt;
    // A child without an AST node is refused because validation needs its node type. A parent
    // without one is not: the connection is made and only the slot filling below is skipped.
    if (!childNode)
        return false;
    // Validated against the graph as it stands, so a child that is being moved still has its old
    // connection in it.
    const ValidationResult validation =
        TypeValidator::validateConnection(childBlockID, childSocket.id, parentBlockID, parentSocket.id,
                                          connectionGraph(model), blockDefinitions_.get(), childNode->nodeType());
    report("🔗", "validationResult: " + std::string(caseName(validation)));
    if (validation != ValidationResult::valid) {
        report("❌", "validation failed: " + std::string(caseName(validation)));
        return false;
    }

    // Past the checks the connection and the link are always made.
    WorkspaceModel copy = model;
    const BlockConnection connection{Uuid::random(), childBlockID, childSocket.id, parentBlockID, parentSocket.id};
    if (const std::optional<Uuid> oldParentID = child->parentBlockID().get()) {
        report("🔄", "extracting fromBlock " + childBlockID.shortString() + " from current parent "
                         + oldParentID->shortString());
        // Its old slot is emptied too, or the old rule would go on painting
        // with the moved block and a later connection could close a cycle of
        // nodes.
        emptyParentSlot(copy, childBlockID);
        copy.detachFromParent(childBlockID);
    }
    copy.addConnection(connection);
    copy.setParent(childBlockID, parentBlockID, Point{0, 0});

    // Both nodes are read from the copy, after the old slot was emptied. When a child moves from
    // socket 0 to socket 1 of the same parent, a parent node read from model would still hold the
    // child in slot 0 and would put it back there.
    const std::optional<Uuid> parentNodeID = parent->astNodeID().get();
    const std::optional<AnyASTNode> parentNode = parentNodeID ? copy.astNode(*parentNodeID) : std::nullopt;
    const std::optional<AnyASTNode> pluggedNode = copy.astNode(*childNodeID);
    if (parentNode && pluggedNode) {
        const auto index = static_cast<std::int64_t>(*socketIndex);
        // When the node takes no such input, this only leads to a warning: the connection and the
        // parent link stay, and the AST node is left as it was.
        if (const std::optional<AnyASTNode> filled = parentNode->withInput(targetSocket.position, index, *pluggedNode)) {
            copy.setASTNode(*filled);
            addOne(astVersion_);
            send(WorkspaceEvent::astNodeChanged(filled->id()));
        } else {
            std::ostringstream line;
            line << "withInput returned nil (parentNodeType: " << parentNode->nodeType()
                 << ", socketPosition: " << rawValue(targetSocket.position) << ", socketIndex: Optional(" << index
                 << "))";
            report("⚠️", line.str());
        }
    }
    setWorkspace(std::move(copy));

    report("✅", "connection created successfully");
    Diagnostics::print("📥 Block inserted into parent: block " + childBlockID.shortString() + " → parent "
                       + parentBlockID.shortString() + ", socket " + parentSocket.id.shortString());
    addOne(userConnectCounter_);
    send(WorkspaceEvent::connectionCreated(connection.id, childBlockID, parentBlockID));
    return true;
}

void WorkspaceController::removeConnection(const Uuid& connectionID)
{
    WorkspaceModel copy = workspace_.get();
    const auto found = copy.connections.find(connectionID);
    if (found == copy.connections.end())
        return;
    // Copied by value, so that its fields stay readable whatever the calls below do to the entry
    // in the map.
    const BlockConnection connection = found->second;
    emptySlotOfConnection(copy, connection);
    // Only a child that still names this parent is freed, where it was drawn
    // (not at the origin), as detaching leaves it.
    const auto child = copy.block(connection.fromBlockID);
    if (child && child->parentBlockID().get() == connection.toBlockID)
        copy.detachFromParent(connection.fromBlockID);
    copy.removeConnection(connectionID);
    setWorkspace(std::move(copy));
    send(WorkspaceEvent::connectionRemoved(connectionID));
}

bool WorkspaceController::detachBlock(const Uuid& blockID)
{
    WorkspaceModel copy = workspace_.get();
    // Comes before detachFromParent because it is given only the child's id and has to find the
    // slot while the child is still linked to its parent.
    emptyParentSlot(copy, blockID);
    // A block that cannot be detached ends here: the copy is dropped, and no counter or event
    // follows.
    if (!copy.detachFromParent(blockID))
        return false;
    setWorkspace(std::move(copy));
    refreshBlockCount();
    addOne(userDisconnectCounter_);
    // Looked up again after the new workspace is in place, so the event carries the position that
    // detaching left; a block that is not found is reported at the default point.
    const auto detached = workspace_.get().block(blockID);
    send(WorkspaceEvent::blockMoved(blockID, detached ? detached->position().get() : Point{}));
    return true;
}

bool WorkspaceController::relinkChildBlock(const Uuid& childBlockID, const Uuid& parentBlockID, const Uuid& socketID)
{
    const WorkspaceModel& model = workspace_.get();
    const auto child = model.block(childBlockID);
    const auto parent = child ? model.block(parentBlockID) : nullptr;
    const BlockDefinition* definition = parent ? definitionOf(*parent) : nullptr;
    if (!definition)
        return false;
    const std::optional<std::size_t> socketIndex = inputSocketIndex(*definition, socketID);
    // The index is tested first, as it may be empty. Here a socket counts as taken by its
    // connectedNodeID in the definition, whereas createConnection goes by the connection entries.
    if (!socketIndex || definition->inputSockets()[*socketIndex].connectedNodeID)
        return false;
    editInPlace([&](WorkspaceModel& edited) { edited.setParent(childBlockID, parentBlockID, Point{0, 0}); });
    refreshBlockCount();
    send(WorkspaceEvent::blockMoved(childBlockID, child->position().get()));
    return true;
}

} // namespace quorvane
