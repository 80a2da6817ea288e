// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/HintEngine.h"

namespace quorvane {
namespace {

// Whether both nodes hold a Record and their values differ by valuesDiffer;
// a node holding another record than its kind names gives no difference.
template<class Record, class Compare>
bool recordsDiffer(const AnyASTNode& reference, const AnyASTNode& player, Compare valuesDiffer)
{
    const Record* referenceRecord = reference.node<Record>();
    const Record* playerRecord = player.node<Record>();
    return referenceRecord && playerRecord && valuesDiffer(*referenceRecord, *playerRecord);
}

bool valuesDiffer(const AnyASTNode& reference, const AnyASTNode& player)
{
    switch (reference.nodeType().kind()) {
    case NodeType::Kind::number:
        // Exact on purpose: the player is asked for the solution's number,
        // so 2.9999 is not 3 even where the picture could not tell them apart.
        return recordsDiffer<NumberNode>(reference, player,
                                         [](const NumberNode& a, const NumberNode& b) { return a.value != b.value; });
    case NodeType::Kind::variable:
        return recordsDiffer<VariableNode>(
            reference, player, [](const VariableNode& a, const VariableNode& b) { return a.name != b.name; });
    case NodeType::Kind::color:
        return recordsDiffer<ColorNode>(reference, player, [](const ColorNode& a, const ColorNode& b) {
            return a.selectedColor != b.selectedColor;
        });
    default:
        return false;
    }
}

} // namespace

std::optional<HintResult> HintEngine::hintValueCheck(const WorkspaceBlock& referenceBlock,
                                                     const WorkspaceBlock& playerBlock,
                                                     const WorkspaceModel& referenceWorkspace,
                                                     const WorkspaceModel& playerWorkspace)
{
    const std::optional<Uuid>& referenceNodeID = referenceBlock.astNodeID().get();
    const std::optional<Uuid>& playerNodeID = playerBlock.astNodeID().get();
    if (!referenceNodeID || !playerNodeID)
        return std::nullopt;
    const std::optional<AnyASTNode> referenceNode = referenceWorkspace.astNode(*referenceNodeID);
    const std::optional<AnyASTNode> playerNode = playerWorkspace.astNode(*playerNodeID);
    if (!referenceNode || !playerNode || playerNode->nodeType().kind() != referenceNode->nodeType().kind())
        return std::nullopt;
    if (!valuesDiffer(*referenceNode, *playerNode))
        return std::nullopt;
    return HintResult::checkValues(playerBlock.id());
}

} // namespace quorvane
