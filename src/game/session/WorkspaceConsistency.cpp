// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/WorkspaceConsistency.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

namespace quorvane {
namespace {

using Definitions = TypeValidator::BlockDefinitions;

bool usesOwnSockets(const WorkspaceModel& workspace, const WorkspaceBlock& block, const Definitions& definitions)
{
    const auto found = definitions.find(block.definitionID());
    if (found == definitions.end())
        return false;
    const BlockDefinition& definition = found->second;
    const std::vector<Socket>& inputs = definition.inputSockets();
    for (const BlockConnection& connection : workspace.connectionsInvolvingBlock(block.id())) {
        if (connection.fromBlockID == block.id()) {
            const std::optional<Socket>& output = definition.outputSocket();
            if (!output || output->id != connection.fromSocketID)
                return false;
        } else if (std::ranges::none_of(inputs, [&](const Socket& s) { return s.id == connection.toSocketID; })) {
            return false;
        }
    }
    return true;
}

bool connectionsJoinExistingBlocks(const WorkspaceModel& workspace)
{
    return std::ranges::all_of(workspace.connections, [&](const auto& entry) {
        return workspace.blocks.contains(entry.second.fromBlockID) && workspace.blocks.contains(entry.second.toBlockID);
    });
}

// Walks up from every block once; a walk that meets a block already on its
// own path has found a cycle.
bool parentLinksFormTrees(const WorkspaceModel& workspace)
{
    enum class Visit { onPath, done };
    std::unordered_map<Uuid, Visit> visits;
    std::vector<Uuid> path;
    for (const auto& [key, start] : workspace.blocks) {
        path.clear();
        std::shared_ptr<WorkspaceBlock> block = start;
        while (block) {
            const auto [visit, isNew] = visits.try_emplace(block->id(), Visit::onPath);
            if (!isNew) {
                if (visit->second == Visit::onPath)
                    return false;
                break;
            }
            path.push_back(block->id());
            const std::optional<Uuid> parentID = block->parentBlockID().get();
            if (!parentID)
                break;
            block = workspace.block(*parentID);
            if (!block)
                return false;
        }
        for (const Uuid& id : path)
            visits[id] = Visit::done;
    }
    return true;
}

// Each connection carries a value from one block into another; a block
// that feeds itself, however far round, would make an endless expression.
// Kahn's order: blocks left with an incoming connection lie on a cycle.
bool connectionsFormNoCycle(const WorkspaceModel& workspace)
{
    std::unordered_map<Uuid, std::vector<Uuid>> fed;
    std::unordered_map<Uuid, std::size_t> incoming;
    for (const auto& [key, connection] : workspace.connections) {
        fed[connection.fromBlockID].push_back(connection.toBlockID);
        ++incoming[connection.toBlockID];
        incoming.try_emplace(connection.fromBlockID, 0);
    }
    std::vector<Uuid> ready;
    for (const auto& [id, count] : incoming)
        if (count == 0)
            ready.push_back(id);
    std::size_t ordered = 0;
    while (!ready.empty()) {
        const Uuid id = ready.back();
        ready.pop_back();
        ++ordered;
        for (const Uuid& next : fed[id])
            if (--incoming[next] == 0)
                ready.push_back(next);
    }
    return ordered == incoming.size();
}

std::vector<const AnyASTNode*> childrenOf(const AnyASTNode& node)
{
    std::vector<const AnyASTNode*> children;
    const auto add = [&](const std::optional<AnyASTNode>& child) {
        if (child)
            children.push_back(&*child);
    };
    std::visit(
        [&](const auto& record) {
            using Record = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<Record, ArithmeticOperatorNode> || std::is_same_v<Record, BooleanOperatorNode>) {
                add(record.left);
                add(record.right);
            } else if constexpr (std::is_same_v<Record, FunctionNode>) {
                for (const AnyASTNode& argument : record.arguments)
                    children.push_back(&argument);
            } else if constexpr (std::is_same_v<Record, FractionNode>) {
                add(record.numerator);
                add(record.denominator);
            } else if constexpr (std::is_same_v<Record, PowerNode>) {
                add(record.base);
                add(record.exponent);
            } else if constexpr (std::is_same_v<Record, RootNode>) {
                add(record.radicand);
                add(record.index);
            } else if constexpr (std::is_same_v<Record, GroupingNode> || std::is_same_v<Record, ColorNode>) {
                add(record.content);
            }
        },
        node.node());
    return children;
}

// A depth-first walk over the table (iterative: a damaged table may chain
// any number of entries). A child found in the table continues with the
// table's entry, as evaluation does, and reaching an entry that is still on
// the path is a cycle. A child missing from the table is walked as stored in
// its parent; such stored subtrees are finite values and cannot loop alone.
bool nodeTableIsAcyclic(const WorkspaceModel& workspace)
{
    enum class Visit { onPath, done };
    struct Step {
        const Uuid* tableKey; // null for a child missing from the table
        std::vector<const AnyASTNode*> children;
        std::size_t next = 0;
    };
    std::unordered_map<Uuid, Visit> visits;
    for (const auto& [startKey, startNode] : workspace.astNodes) {
        if (visits.contains(startKey))
            continue;
        visits.emplace(startKey, Visit::onPath);
        std::vector<Step> path{Step{&startKey, childrenOf(startNode)}};
        while (!path.empty()) {
            Step& step = path.back();
            if (step.next == step.children.size()) {
                if (step.tableKey)
                    visits[*step.tableKey] = Visit::done;
                path.pop_back();
                continue;
            }
            const AnyASTNode& child = *step.children[step.next++];
            const auto entry = workspace.astNodes.find(child.id());
            if (entry == workspace.astNodes.end()) {
                path.push_back(Step{nullptr, childrenOf(child)});
                continue;
            }
            const auto [visit, isNew] = visits.try_emplace(entry->first, Visit::onPath);
            if (!isNew) {
                if (visit->second == Visit::onPath)
                    return false;
                continue;
            }
            path.push_back(Step{&entry->first, childrenOf(entry->second)});
        }
    }
    return true;
}

} // namespace

bool isWorkspaceConsistent(const WorkspaceModel& workspace, const Definitions& definitions)
{
    for (const auto& [key, block] : workspace.blocks)
        if (!usesOwnSockets(workspace, *block, definitions))
            return false;
    return connectionsJoinExistingBlocks(workspace) && connectionsFormNoCycle(workspace)
        && parentLinksFormTrees(workspace) && nodeTableIsAcyclic(workspace);
}

} // namespace quorvane
