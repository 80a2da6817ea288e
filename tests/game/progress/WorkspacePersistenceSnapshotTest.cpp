// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/WorkspacePersistenceSnapshot.h"

#include "game/progress/SampleWorkspaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using testing::idFor;
using testing::SampleIDs;
using testing::sampleWorkspace;

// Checks how a workspace is turned into bytes for saving and how a detached copy of it is made.
// Most tests build a workspace, encode it and compare the resulting strings, so equal bytes stand
// for equal saved content. That requires the output to be independent of map order and of view
// state such as hovering and measured frames, yet to change with any edit to the content. The copy
// tests use the same encoding to show that a copy holds the same content while sharing no block
// with its source.
std::string bytesOf(const WorkspaceModel& workspace)
{
    const auto bytes = WorkspacePersistenceSnapshot::encodedData(workspace);
    // Without this check two failed encodings would both become an empty string and compare as
    // equal. It is not an ASSERT because those cannot be used in a function that returns a value.
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or("");
}

TEST(WorkspacePersistenceSnapshotTest, WritesSortedKeysAndLeavesOutAbsentFields)
{
    const std::string color = SampleIDs::colorBlock().toString();
    const std::string number = SampleIDs::numberBlock().toString();
    const std::string colorNode = SampleIDs::colorNode().toString();
    const std::string numberNode = SampleIDs::numberNode().toString();
    // The whole string is fixed, so a change in key order, number format or field names fails
    // here. The color block has no parent, so parentBlockID and relativePosition are missing from
    // it instead of being null, while the number block has both. Whole numbers keep their decimal,
    // as in 3.0, and points are arrays of x and y.
    const std::string expected =
        R"({"astNodes":[)"
        R"({"id":")" + colorNode + R"(","node":{"id":")" + colorNode + R"(","nodeData":{"id":")" + colorNode
        + R"(","selectedColor":"teal"},"nodeType":{"color":{}}}},)"
        R"({"id":")" + numberNode + R"(","node":{"id":")" + numberNode + R"(","nodeData":{"id":")" + numberNode
        + R"(","value":3.0},"nodeType":{"number":{}}}}],)"
        R"("blocks":[)"
        R"({"astNodeID":")" + colorNode + R"(","definitionID":")" + idFor(0xC0).toString() + R"(","id":")" + color
        + R"(","position":[100.0,50.0]},)"
        R"({"astNodeID":")" + numberNode + R"(","definitionID":")" + idFor(0xC1).toString() + R"(","id":")" + number
        + R"(","parentBlockID":")" + color + R"(","position":[0.0,0.0],"relativePosition":[10.0,40.0]}],)"
        R"("connections":[{"fromBlockID":")" + number + R"(","fromSocketID":")" + idFor(0x40).toString()
        + R"(","id":")" + SampleIDs::connection().toString() + R"(","toBlockID":")" + color
        + R"(","toSocketID":")" + idFor(0x41).toString() + R"("}],)"
        R"("rootNodeIDs":[")" + colorNode + R"("]})";

    EXPECT_EQ(bytesOf(sampleWorkspace()), expected);
}

TEST(WorkspacePersistenceSnapshotTest, AnEmptyWorkspaceIsFourEmptyLists)
{
    EXPECT_EQ(bytesOf(WorkspaceModel{}), R"({"astNodes":[],"blocks":[],"connections":[],"rootNodeIDs":[]})");
}

TEST(WorkspacePersistenceSnapshotTest, TheBytesDoNotDependOnTheMapsOrder)
{
    // Builds the same 24 blocks, nodes and roots in either insertion order, so only the layout
    // inside the containers can differ.
    auto build = [](bool reversed) {
        WorkspaceModel workspace;
        // Reserving room up front gives the map a different bucket count, which together with the
        // reversed insertion changes its iteration order.
        if (reversed)
            workspace.blocks.reserve(97);
        std::vector<std::uint8_t> tags;
        for (std::uint8_t tag = 1; tag <= 24; ++tag)
            tags.push_back(tag);
        if (reversed)
            std::ranges::reverse(tags);
        for (std::uint8_t tag : tags) {
            workspace.addBlock(testing::makeBlock(idFor(tag), Point{double(tag), 0}));
            // Node ids use tags 101 to 124, which keeps them apart from the block tags 1 to 24.
            workspace.setASTNode(AnyASTNode(NumberNode{idFor(tag + 100), double(tag)}));
            workspace.addRootNodeID(idFor(tag + 100));
        }
        return workspace;
    };
    const WorkspaceModel forward = build(false);
    const WorkspaceModel backward = build(true);
    // Guards the test itself: if both maps began with the same block, equal bytes would say little
    // about order.
    ASSERT_NE(forward.blocks.begin()->first, backward.blocks.begin()->first) << "the maps iterate alike";

    EXPECT_EQ(bytesOf(forward), bytesOf(backward));
    EXPECT_EQ(bytesOf(sampleWorkspace(3.0, false)), bytesOf(sampleWorkspace(3.0, true)));
}

TEST(WorkspacePersistenceSnapshotTest, ContentChangesTheBytesAndViewStateDoesNot)
{
    using Edit = std::function<void(WorkspaceModel&)>;
    struct Case {
        const char* name;
        Edit edit;
        // True for edits to saved content, false for changes the encoding must ignore.
        bool changesBytes;
    };
    const Case cases[] = {
        {"moving a block by a hair",
         [](WorkspaceModel& w) { w.setBlockPosition(SampleIDs::colorBlock(), Point{100.000001, 50}); }, true},
        {"a new Number value", [](WorkspaceModel& w) { w.setASTNode(testing::numberNode(4)); }, true},
        {"detaching the child", [](WorkspaceModel& w) { w.detachFromParent(SampleIDs::numberBlock()); }, true},
        {"removing a root", [](WorkspaceModel& w) { w.removeRootNodeID(SampleIDs::colorNode()); }, true},
        {"adding a root", [](WorkspaceModel& w) { w.addRootNodeID(SampleIDs::numberNode()); }, true},
        {"hovering", [](WorkspaceModel& w) {
             w.block(SampleIDs::colorBlock())->isHovered().set(true);
             w.block(SampleIDs::colorBlock())->hoveredSocket().set(idFor(0x41));
         }, false},
        {"measuring frames", [](WorkspaceModel& w) {
             w.block(SampleIDs::colorBlock())->blockPosition().set(
                 BlockPosition{Rect(1, 2, 3, 4), {{idFor(0x41), Rect(5, 6, 7, 8)}}});
         }, false},
        {"a node stored under a key other than its id", [](WorkspaceModel& w) {
             // The node is copied out before its entry is erased, then stored under 0x99. The
             // bytes stay the same because the written id comes from the node, not from the map
             // key.
             const AnyASTNode node = *w.astNode(SampleIDs::numberNode());
             w.astNodes.erase(SampleIDs::numberNode());
             w.astNodes.emplace(idFor(0x99), node);
         }, false},
    };
    const std::string original = bytesOf(sampleWorkspace());
    for (const Case& change : cases) {
        SCOPED_TRACE(change.name);
        // Each case edits a newly built sample, so edits do not pile up and each is compared with
        // the same original.
        WorkspaceModel workspace = sampleWorkspace();
        change.edit(workspace);
        // Comparing the inequality with the flag lets one line check both directions: moving x
        // from 100 to 100.000001 must differ, hovering must not.
        EXPECT_EQ(bytesOf(workspace) != original, change.changesBytes);
    }
}

TEST(WorkspacePersistenceSnapshotTest, AWorkspaceWithoutAJsonFormHasNoBytes)
{
    // JSON has no number for NaN or infinity, so one such value leaves the whole workspace without
    // bytes instead of with a partial text.
    EXPECT_EQ(WorkspacePersistenceSnapshot::encodedData(sampleWorkspace(std::numeric_limits<double>::quiet_NaN())),
              std::nullopt);
    EXPECT_EQ(WorkspacePersistenceSnapshot::encodedData(sampleWorkspace(INFINITY)), std::nullopt);
}

TEST(WorkspacePersistenceSnapshotTest, TheDetachedCopySharesNoBlockAndStartsUnmeasured)
{
    WorkspaceModel source = sampleWorkspace();
    auto sourceBlock = source.block(SampleIDs::colorBlock());
    // Gives the source block view state that differs from the defaults, so the checks on the copy
    // can tell a reset from a carried-over value.
    sourceBlock->isHovered().set(true);
    sourceBlock->blockPosition().set(BlockPosition{Rect(1, 2, 3, 4), {}});

    WorkspaceModel copy = WorkspacePersistenceSnapshot::detachedCopy(source);
    auto copiedBlock = copy.block(SampleIDs::colorBlock());
    ASSERT_NE(copiedBlock, nullptr);
    // Compares the pointers, not the contents: the copy must hold a block object of its own.
    EXPECT_NE(copiedBlock, sourceBlock);
    EXPECT_FALSE(copiedBlock->isHovered().get());
    EXPECT_EQ(copiedBlock->blockPosition().get(), BlockPosition{});
    EXPECT_EQ(bytesOf(copy), bytesOf(source));

    // Each side is moved in turn, since a shared position would show up in the other. The source
    // stays at (100, 50) when the copy moves to (1, 1), and the copy stays there when the source
    // moves to (2, 2).
    copiedBlock->position().set(Point{1, 1});
    EXPECT_EQ(sourceBlock->position().get(), (Point{100, 50}));
    sourceBlock->position().set(Point{2, 2});
    EXPECT_EQ(copiedBlock->position().get(), (Point{1, 1}));
}

TEST(WorkspacePersistenceSnapshotTest, TwoBlocksWithOneIdCopyAsTheOneStoredUnderIt)
{
    WorkspaceModel source;
    // Three entries hold blocks that all carry the id 0x05, and each block's x equals its map key,
    // so the position tells which one was kept.
    source.blocks.emplace(idFor(0x01), testing::makeBlock(idFor(0x05), Point{1, 0}));
    source.blocks.emplace(idFor(0x05), testing::makeBlock(idFor(0x05), Point{5, 0}));
    source.blocks.emplace(idFor(0x09), testing::makeBlock(idFor(0x05), Point{9, 0}));

    const WorkspaceModel copy = WorkspacePersistenceSnapshot::detachedCopy(source);

    ASSERT_EQ(copy.blocks.size(), 1u);
    // The copy is keyed by the blocks' own ids, so the three compete for one place. The block
    // whose key matches its id wins, giving x = 5 whatever order the map is walked in.
    EXPECT_EQ(copy.block(idFor(0x05))->position().get(), (Point{5, 0}));
}

} // namespace
} // namespace quorvane
