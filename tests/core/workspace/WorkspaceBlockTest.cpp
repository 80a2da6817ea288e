// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/workspace/WorkspaceBlock.h"

#include "WorkspaceTestSupport.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace quorvane {
namespace {

using testing::BlockNotifications;
using testing::idFor;
using testing::makeBlock;

// Exercises a single block on its own: its initial state, which property writes notify, hit
// testing against measured frames, equality and the JSON form. Blocks come from makeBlock, and
// tests that need geometry store the shared two-socket measurement before they ask about hovering,
// because an unmeasured block is never hovered. BlockNotifications counts changes by property name
// from the moment it is attached, so the order of setup and attachment decides what is counted.
const Uuid leftSocket = idFor(0x51);
const Uuid rightSocket = idFor(0x52);

// The frame covers x 0 to 100 and y 0 to 50; the sockets cover x 10 to 30 and x 60 to 80, both at
// y 10 to 30. Points in the hover tests are chosen against these ranges. Each call builds a new
// value, so writing it twice tests equality by value.
BlockPosition measured()
{
    return BlockPosition{Rect(0, 0, 100, 50), {{leftSocket, Rect(10, 10, 20, 20)}, {rightSocket, Rect(60, 10, 20, 20)}}};
}

TEST(WorkspaceBlock, FreshBlockIsUnmeasuredAndNotHovered)
{
    const auto block = makeBlock(idFor(1), Point{3, 4}, idFor(2), Point{5, 6}, idFor(7));
    EXPECT_EQ(block->position().get(), (Point{3, 4}));
    EXPECT_EQ(block->parentBlockID().get(), idFor(2));
    EXPECT_EQ(block->relativePosition().get(), (Point{5, 6}));
    EXPECT_EQ(block->astNodeID().get(), idFor(7));
    // A default BlockPosition stands for the unmeasured state.
    EXPECT_EQ(block->blockPosition().get(), BlockPosition{});
    EXPECT_TRUE(block->blockPosition().get().socketsPositions.empty());
    EXPECT_FALSE(block->isHovered().get());
    EXPECT_EQ(block->hoveredSocket().get(), std::nullopt);
    EXPECT_TRUE(block->isChildBlock());
    EXPECT_FALSE(block->isRootBlock());
}

TEST(WorkspaceBlock, OnlyWritesOfADifferentValueNotify)
{
    // The expected map holds a count for each property that notified; an empty map demands that
    // nothing did, so a stray notification from another property fails the case too.
    struct Case {
        const char* name;
        std::function<void(WorkspaceBlock&)> write;
        std::map<std::string, int> expected;
    };
    const Case cases[] = {
        {"equal position", [](WorkspaceBlock& b) { b.position().set({10, 20}); }, {}},
        {"other position", [](WorkspaceBlock& b) { b.position().set({10, 21}); }, {{"position", 1}}},
        {"relative none to none", [](WorkspaceBlock& b) { b.relativePosition().set(std::nullopt); }, {}},
        {"relative none to point", [](WorkspaceBlock& b) { b.relativePosition().set(Point{1, 1}); },
         {{"relativePosition", 1}}},
        {"relative equal point",
         [](WorkspaceBlock& b) {
             // The observer is already attached when the write runs, so the starting value has to
             // go in silently; otherwise it would be counted and the empty expectation would fail.
             b.relativePosition().setSilently(Point{1, 1});
             b.relativePosition().set(Point{1, 1});
         },
         {}},
        {"relative point to none",
         [](WorkspaceBlock& b) {
             b.relativePosition().setSilently(Point{1, 1});
             b.relativePosition().set(std::nullopt);
         },
         {{"relativePosition", 1}}},
        {"equal measurement",
         [](WorkspaceBlock& b) {
             b.blockPosition().setSilently(measured());
             b.blockPosition().set(measured());
         },
         {}},
        {"equal measurement with a flipped frame",
         [](WorkspaceBlock& b) {
             b.blockPosition().setSilently(measured());
             BlockPosition flipped = measured();
             // Starting at (100, 50) and extending by -100 and -50 covers the same area as Rect(0,
             // 0, 100, 50), so the write counts as equal and stays silent.
             flipped.frame = Rect(100, 50, -100, -50);
             b.blockPosition().set(flipped);
         },
         {}},
        {"new socket entry",
         [](WorkspaceBlock& b) {
             b.blockPosition().setSilently(measured());
             BlockPosition more = measured();
             more.socketsPositions.emplace(idFor(0x53), Rect(0, 0, 1, 1));
             b.blockPosition().set(more);
         },
         {{"blockPosition", 1}}},
        {"changed socket frame",
         [](WorkspaceBlock& b) {
             b.blockPosition().setSilently(measured());
             BlockPosition moved = measured();
             // Only the left socket's x changes, from 10 to 11, while the keys and the outer frame
             // stay equal, so the comparison has to reach into the socket rectangles.
             moved.socketsPositions[leftSocket].origin.x += 1;
             b.blockPosition().set(moved);
         },
         {{"blockPosition", 1}}},
        {"modify always notifies", [](WorkspaceBlock& b) { b.position().modify([](Point&) {}); }, {{"position", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting position {10, 20} is what the "equal position" case writes again, so the
        // two must change together.
        const auto block = makeBlock(idFor(1), Point{10, 20});
        BlockNotifications notifications(*block);
        c.write(*block);
        EXPECT_EQ(notifications.counts(), c.expected);
    }
}

TEST(WorkspaceBlock, HoveredSocketSearch)
{
    // The frame decides hovered, while socket also depends on skip, so a point over a skipped
    // socket still gives a hovered block with no socket.
    struct Case {
        const char* name;
        Point point;
        WorkspaceBlock::SocketIDs skip;
        bool hovered;
        std::optional<Uuid> socket;
    };
    // Point (50, 40) is inside the frame but below the sockets, which end at y 30. Point (100, 20)
    // lies exactly on the frame's right edge, which does not belong to it.
    const Case cases[] = {
        {"outside the frame, over nothing", {150, 20}, {}, false, std::nullopt},
        {"inside the frame, outside every socket", {50, 40}, {}, true, std::nullopt},
        {"over the left socket", {15, 15}, {}, true, leftSocket},
        {"over the right socket", {70, 20}, {}, true, rightSocket},
        {"over a socket that holds a child", {15, 15}, {leftSocket}, true, std::nullopt},
        {"skipping another socket", {15, 15}, {rightSocket}, true, leftSocket},
        {"right edge of the frame is outside", {100, 20}, {}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto block = makeBlock(idFor(1));
        block->blockPosition().set(measured());
        // The result of an earlier test must be replaced, not kept.
        block->hoveredSocket().set(idFor(0x99));
        // The returned socket and the stored one must agree, including when the search finds none
        // and has to clear the 0x99 set above.
        EXPECT_EQ(block->updateHoveredSocket(c.point, c.skip), c.socket);
        EXPECT_EQ(block->isHovered().get(), c.hovered);
        EXPECT_EQ(block->hoveredSocket().get(), c.socket);
    }
}

TEST(WorkspaceBlock, HoverTestsNotifyOnlyOnChange)
{
    const auto block = makeBlock(idFor(1));
    block->blockPosition().set(measured());
    // Attached after the measurement is stored, so that blockPosition does not appear in the
    // counts.
    BlockNotifications notifications(*block);

    // The first call turns hovering on and finds the left socket, one change each; the second
    // finds the same values and adds nothing.
    block->updateHoveredSocket({15, 15}, {});
    block->updateHoveredSocket({15, 15}, {});
    EXPECT_EQ(notifications.counts(), (std::map<std::string, int>{{"isHovered", 1}, {"hoveredSocket", 1}}));

    // The plain hover test leaves the socket result as it was.
    EXPECT_FALSE(block->updateHover({500, 500}));
    EXPECT_EQ(block->hoveredSocket().get(), leftSocket);
}

TEST(WorkspaceBlock, UnmeasuredBlockIsNeverHovered)
{
    // Even the default frame's own origin, (0, 0), does not count as a hit.
    const auto block = makeBlock(idFor(1));
    EXPECT_FALSE(block->updateHover({0, 0}));
    EXPECT_EQ(block->updateHoveredSocket({0, 0}, {}), std::nullopt);
}

TEST(WorkspaceBlock, EqualityIsByIdentifierOnly)
{
    // Position and parent differ here, yet the blocks are equal. A test that means to compare
    // contents must therefore check each property or the encoded text.
    EXPECT_EQ(*makeBlock(idFor(1), {0, 0}), *makeBlock(idFor(1), {5, 5}, idFor(2)));
    EXPECT_NE(*makeBlock(idFor(1)), *makeBlock(idFor(2)));
}

TEST(WorkspaceBlock, WritesBackingNamesInOrderAndLeavesAbsentOptionalsOut)
{
    // With no node, parent, relative position or hovered socket, those four keys are missing
    // altogether instead of being written as null.
    const auto bare = makeBlock(idFor(1), Point{1.5, -2});
    EXPECT_EQ(encodeJsonText(*bare),
              R"({"id":"01010101-0101-0101-0101-010101010101","definitionID":"DDDDDDDD-DDDD-DDDD-DDDD-DDDDDDDDDDDD",)"
              R"("_position":[1.5,-2.0],"_blockPosition":{"frame":[[0.0,0.0],[0.0,0.0]],"socketsPositions":[]},)"
              R"("_isHovered":false,"_$observationRegistrar":{}})");

    const auto full = makeBlock(idFor(1), Point{0, 0}, idFor(2), Point{3, 4}, idFor(3));
    // One socket keeps the expected text independent of the map's iteration order. The map is
    // written as a flat array, the key followed by its rectangle.
    full->blockPosition().set(BlockPosition{Rect(1, 2, 3, 4), {{leftSocket, Rect(5, 6, 7, 8)}}});
    full->isHovered().set(true);
    full->hoveredSocket().set(leftSocket);
    EXPECT_EQ(encodeJsonText(*full),
              R"({"id":"01010101-0101-0101-0101-010101010101","definitionID":"DDDDDDDD-DDDD-DDDD-DDDD-DDDDDDDDDDDD",)"
              R"("_position":[0.0,0.0],"_astNodeID":"03030303-0303-0303-0303-030303030303",)"
              R"("_parentBlockID":"02020202-0202-0202-0202-020202020202","_relativePosition":[3.0,4.0],)"
              R"("_blockPosition":{"frame":[[1.0,2.0],[3.0,4.0]],)"
              R"("socketsPositions":["51515151-5151-5151-5151-515151515151",[[5.0,6.0],[7.0,8.0]]]},)"
              R"("_isHovered":true,"_hoveredSocket":"51515151-5151-5151-5151-515151515151",)"
              R"("_$observationRegistrar":{}})");
}

TEST(WorkspaceBlock, ReadingMakesANewObjectWithEveryProperty)
{
    // Every optional is filled and the hover state is set, so a property lost in reading cannot
    // pass as a default.
    const auto original = makeBlock(idFor(1), Point{1, 2}, idFor(2), Point{3, 4}, idFor(3));
    original->blockPosition().set(measured());
    original->isHovered().set(true);
    original->hoveredSocket().set(rightSocket);

    const auto copy = decodeJsonText<std::shared_ptr<WorkspaceBlock>>(encodeJsonText(*original));
    ASSERT_NE(copy, nullptr);
    // Compares addresses, because block equality looks only at the id and would hold for the same
    // object as well as for a new one.
    EXPECT_NE(copy.get(), original.get());
    EXPECT_EQ(copy->id(), original->id());
    EXPECT_EQ(copy->definitionID(), original->definitionID());
    EXPECT_EQ(copy->position().get(), original->position().get());
    EXPECT_EQ(copy->astNodeID().get(), original->astNodeID().get());
    EXPECT_EQ(copy->parentBlockID().get(), original->parentBlockID().get());
    EXPECT_EQ(copy->relativePosition().get(), original->relativePosition().get());
    EXPECT_EQ(copy->blockPosition().get(), original->blockPosition().get());
    EXPECT_TRUE(copy->isHovered().get());
    EXPECT_EQ(copy->hoveredSocket().get(), rightSocket);
}

} // namespace
} // namespace quorvane
