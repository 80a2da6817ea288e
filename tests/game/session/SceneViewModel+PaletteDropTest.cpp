// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/SessionTestSupport.h"

#include "core/workspace/WorkspaceTestSupport.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using testing::SessionFixture;
using testing::idFor;
using DropTarget = SceneViewModel::PaletteDropTarget;

// Drops blocks from the palette and checks where they land, whether they connect, what the palette
// lists and where the drag preview is drawn. Points start in window coordinates: subtracting the
// canvas origin gives canvas coordinates, then subtracting the viewport offset and dividing by the
// scale gives workspace coordinates. The constructor hands the session the canvas frame, which has
// to be known before such a conversion. A drop over a socket also depends on the palette drop
// target, which the tests set by hand beforehand.
class PaletteDropTest : public ::testing::Test, protected SessionFixture {
protected:
    // Covers x from 200 to 1000 and y from 100 to 700 in the window.
    static constexpr Rect canvas{200, 100, 800, 600};

    PaletteDropTest() { session().fitToContentIfPending(canvas); }

    // The block the last drop added.
    std::shared_ptr<WorkspaceBlock> dropped()
    {
        // Null as long as nothing has been dropped, which is why the tests assert on dropped()
        // before they read from it.
        const std::optional<Uuid> id = session().lastAddedBlockID().get();
        return id ? workspace().block(*id) : nullptr;
    }
};

TEST_F(PaletteDropTest, ADropLandsUnderThePointerInWorkspaceCoordinates)
{
    controller().setViewport({{20, 10}, 2.0});
    // The pointer is at (320, 170). Less the canvas origin that is (120, 70), less the viewport
    // offset (100, 60), and divided by the scale of 2 it is the (50, 30) expected below.
    session().addBlockFromPalette(definition("Number"), {canvas.minX() + 120, canvas.minY() + 70});
    ASSERT_TRUE(dropped());
    EXPECT_EQ(dropped()->position().get(), (Point{50, 30}));
    EXPECT_EQ(dropped()->definitionID(), definition("Number").id());
    const std::optional<AnyASTNode> node = workspace().astNode(*dropped()->astNodeID().get());
    ASSERT_TRUE(node && node->asNumber());
    EXPECT_TRUE(dropped()->isRootBlock());

    // One undo step, taken before the block was there.
    ASSERT_EQ(session().undoManager().undoStack().get().size(), 1u);
    EXPECT_TRUE(session().undoManager().undoStack().get().back().blocks.empty());
}

// Below 51 points a side the frame is not trusted: the canvas is taken to
// start 100 points down the window.
TEST_F(PaletteDropTest, AnUnusableCanvasFrameFallsBackToAFixedTop)
{
    session().setCanvasGlobalFrame(Rect(200, 100, 40, 600));
    controller().setViewport({{20, 10}, 2.0});
    session().addBlockFromPalette(definition("Number"), {210, 400});
    ASSERT_TRUE(dropped());
    // Gives (95, 145). The frame's left edge of 200 is not subtracted from x, so the canvas is
    // also taken to start at the window's left side.
    EXPECT_EQ(dropped()->position().get(), (Point{(210 - 20) / 2.0, (400 - 100 - 10) / 2.0}));
}

TEST_F(PaletteDropTest, ADropOutsideTheCanvasChangesNothing)
{
    // Set so that the last expectation can show that a drop outside leaves even the target alone,
    // whereas a drop inside clears it.
    session().setPaletteDropTarget(DropTarget{idFor(1), idFor(2)});
    // One point for each side. 199 and 99 lie just before the left and top edges, while 1000 and
    // 700 lie on the right and bottom edges, which therefore count as outside.
    for (Point outside : {Point{199, 300}, Point{1000, 300}, Point{500, 99}, Point{500, 700}}) {
        session().addBlockFromPalette(definition("Number"), outside);
    }
    EXPECT_TRUE(workspace().blocks.empty());
    EXPECT_FALSE(session().undoManager().canUndo());
    EXPECT_FALSE(session().lastAddedBlockID().get());
    EXPECT_TRUE(session().paletteDropTarget().get());
}

TEST_F(PaletteDropTest, ADropOverASocketConnectsWhenTheControllerAgrees)
{
    const BlockDefinition noOutput(idFor(0x0E), "Plaque", BlockCategory::structures, std::nullopt, BlockShape::rounded,
                                   {}, std::nullopt, NodeType::grouping());
    controller().registerBlockDefinition(noOutput);

    struct Case {
        const char* name;
        const char* kind;
        bool occupied;
        bool seated;
    };
    const Case cases[] = {
        {"a free socket", "Variable X", false, true},
        {"an occupied socket", "Variable X", true, false},
        {"a block without an output socket", "Plaque", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the workspace between cases; the Plaque definition stays registered.
        session().captureSessionBaseline();
        const Uuid comparison = place("Equals", {0, 0});
        // Variable Y takes input 0, the very socket that the drop target names below.
        if (c.occupied) {
            ASSERT_TRUE(connect(place("Variable Y", {0, 0}), comparison, 0));
        }
        const Uuid socket = definition("Equals").inputSockets()[0].id;
        session().setPaletteDropTarget(DropTarget{comparison, socket});

        session().addBlockFromPalette(definition(c.kind), {500, 400});
        ASSERT_TRUE(dropped());
        // A refused connection does not undo the drop: the block stays in the workspace as a root.
        EXPECT_EQ(dropped()->parentBlockID().get(), c.seated ? std::optional(comparison) : std::nullopt);
        // (500, 400) less the canvas origin (200, 100), with the viewport at its default. Being
        // seated does not change the position.
        EXPECT_EQ(dropped()->position().get(), (Point{300, 300}));
        // The target is used up by the drop, whether or not the connection was made.
        EXPECT_FALSE(session().paletteDropTarget().get());
    }
}

TEST_F(PaletteDropTest, ThePaletteListsTheOfferedDefinitions)
{
    using Names = std::set<std::string>;
    struct Case {
        const char* name;
        // No value means no filter and lists everything, while an empty set is a filter that lets
        // nothing through.
        std::optional<Names> visible;
        std::size_t listed;
    };
    const Case cases[] = {
        {"no filter", std::nullopt, 31},
        {"one name", Names{"Cos"}, 1},
        {"a name no definition has", Names{"Teleport"}, 0},
        {"an empty set", Names{}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session().setVisiblePaletteBlockNames(c.visible);
        const std::vector<BlockDefinition> listed = session().paletteBlockDefinitions();
        EXPECT_EQ(listed.size(), c.listed);
        for (const BlockDefinition& definition : listed)
            EXPECT_TRUE(!c.visible || c.visible->contains(definition.name()));
    }
}

TEST_F(PaletteDropTest, ThePreviewIsPlacedInCanvasCoordinates)
{
    EXPECT_FALSE(session().dragPreviewLocationInCanvas());
    session().setDragPreviewLocation(Point{260, 170});
    // Only the canvas origin is taken off: 260 - 200 and 170 - 100.
    EXPECT_EQ(session().dragPreviewLocationInCanvas(), (Point{60, 70}));
    session().setCanvasGlobalFrame(Rect(200, 100, 800, 50));
    // With a height of 50 the frame is unusable, and the preview then has no location at all,
    // unlike a drop, which falls back to a fixed top.
    EXPECT_FALSE(session().dragPreviewLocationInCanvas());
}

} // namespace
} // namespace quorvane
