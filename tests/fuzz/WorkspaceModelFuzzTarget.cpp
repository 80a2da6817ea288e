// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a workspace document, the form of saved sessions, solutions and undo
// copies, checks that it reads back to the same document after writing and
// that the undo history's direct copy is that document, then puts it through
// the walks and edits that must survive a damaged file (cyclic parent links,
// missing blocks, map keys that name other entries).

#include "FuzzSupport.h"

#include "core/DecodingError.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/expression/ASTBooleanEvaluator.h"
#include "core/workspace/WorkspaceModel.h"
#include "editor/WorkspaceController.h"

#include <algorithm>
#include <vector>

using namespace quorvane;

namespace {

std::vector<Uuid> sortedBlockIDs(const WorkspaceModel& workspace)
{
    std::vector<Uuid> ids;
    for (const auto& [key, block] : workspace.blocks)
        ids.push_back(key);
    std::ranges::sort(ids);
    return ids;
}

void walk(const WorkspaceModel& workspace)
{
    workspace.rootBlocks();
    // The picture is painted from the root nodes, their children looked up
    // in the node table, whose entries may name each other.
    const NodeResolver resolver = [&](const Uuid& id) -> const AnyASTNode* {
        const auto found = workspace.astNodes.find(id);
        return found == workspace.astNodes.end() ? nullptr : &found->second;
    };
    for (const AnyASTNode& root : workspace.rootNodes()) {
        ASTBooleanEvaluator::evaluate(&root, 1, 2, 3, resolver);
        ASTBooleanEvaluator::isComplete(&root, resolver);
    }
    for (const Uuid& blockID : sortedBlockIDs(workspace)) {
        workspace.descendantBlockIDs(blockID);
        workspace.parentBlock(blockID);
        workspace.connectedSocketIDs(blockID);
    }
}

// The editor's edits on a document it loaded, one of each kind.
void edit(WorkspaceModel workspace)
{
    const std::vector<Uuid> blockIDs = sortedBlockIDs(workspace);
    WorkspaceController controller(std::move(workspace));
    controller.zoomToFit();
    if (blockIDs.empty())
        return;
    controller.detachBlock(blockIDs.back());
    controller.moveBlockFromTo(blockIDs.front(), Point{0, 0}, Point{10, 10});
    controller.removeBlock(blockIDs.back());
    controller.removeBlockTree(blockIDs.front());
    encodeJsonText(controller.workspace().get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<WorkspaceModel> workspace;
    try {
        workspace = decodeJsonText<WorkspaceModel>(fuzz::asText(data, size));
    } catch (const DecodingError&) {
        return 0;
    }

    // The document the undo history's copies must equal.
    const auto copy = decodeJsonText<WorkspaceModel>(encodeJsonText(*workspace));
    fuzz::requireEqual(fuzz::orderFreeJson(*workspace), fuzz::orderFreeJson(copy),
                       "read -> write -> read gives the same workspace");

    fuzz::requireDirectCopyIsRoundTrip(*workspace);

    walk(*workspace);
    edit(decodeJsonText<WorkspaceModel>(encodeJsonText(*workspace)));
    return 0;
}
