// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Uuid.h"
#include "core/expression/AnyASTNode.h"
#include "core/workspace/WorkspaceModel.h"
#include "core/workspace/WorkspaceTestSupport.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace quorvane::testing {

// The identifiers of the sample workspace: a Color block with a Number block
// plugged into its socket.
struct SampleIDs {
    static Uuid colorBlock() { return idFor(0x10); }
    static Uuid numberBlock() { return idFor(0x11); }
    static Uuid colorNode() { return idFor(0x20); }
    static Uuid numberNode() { return idFor(0x21); }
    static Uuid connection() { return idFor(0x30); }
};

inline AnyASTNode numberNode(double value)
{
    return AnyASTNode(NumberNode{SampleIDs::numberNode(), value});
}

// The same content whatever the order: reversed inserts the entries the
// other way round into maps with another bucket count, so the maps iterate
// differently.
inline WorkspaceModel sampleWorkspace(double number = 3.0, bool reversed = false)
{
    std::vector<std::shared_ptr<WorkspaceBlock>> blocks{
        std::make_shared<WorkspaceBlock>(SampleIDs::colorBlock(), idFor(0xC0), Point{100, 50}, SampleIDs::colorNode(),
                                         std::nullopt, std::nullopt),
        std::make_shared<WorkspaceBlock>(SampleIDs::numberBlock(), idFor(0xC1), Point{0, 0}, SampleIDs::numberNode(),
                                         SampleIDs::colorBlock(), Point{10, 40}),
    };
    std::vector<AnyASTNode> nodes{AnyASTNode(ColorNode{SampleIDs::colorNode(), BasicColor::teal, std::nullopt}),
                                  numberNode(number)};
    if (reversed) {
        std::ranges::reverse(blocks);
        std::ranges::reverse(nodes);
    }

    WorkspaceModel workspace;
    if (reversed) {
        workspace.blocks.reserve(64);
        workspace.astNodes.reserve(64);
    }
    for (const auto& block : blocks)
        workspace.addBlock(block);
    for (const auto& node : nodes)
        workspace.setASTNode(node);
    workspace.addConnection(
        {SampleIDs::connection(), SampleIDs::numberBlock(), idFor(0x40), SampleIDs::colorBlock(), idFor(0x41)});
    workspace.addRootNodeID(SampleIDs::colorNode());
    return workspace;
}

} // namespace quorvane::testing
