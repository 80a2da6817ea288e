// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/levels/GameLevel.h"
#include "game/progress/WorkspacePersistenceSnapshot.h"
#include "game/session/ColorGridComparison.h"
#include "game/session/SessionTestSupport.h"
#include "game/solutions/LevelSolutionCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace quorvane {
namespace {

using testing::allLevelIDs;
using testing::SessionFixture;
using Blueprint = WorkspaceBlueprint;

// The rule "x = 3" painting teal, as the blueprints write rules.
Blueprint tealColumn()
{
    // The tests change this blueprint by index, so the order counts: blocks[1] is the Equals,
    // blocks[2] the variable, blocks[3] the number. Each connection gives the child's key, the
    // parent's key and the parent's input index, so x_3 fills socket 0 of the Equals, num_4 fills
    // socket 1, and the Equals fills socket 0 of the Color.
    return Blueprint{
        {
            {"color_1", "Color", {300, 100}, BasicColor::teal},
            {"equals_2", "Equals", {300, 190}, std::nullopt},
            {"x_3", "Variable X", {240, 280}, std::nullopt},
            {"num_4", "Number", {360, 280}, 3.0},
        },
        {{"x_3", "equals_2", 0}, {"num_4", "equals_2", 1}, {"equals_2", "color_1", 0}},
    };
}

// Definition name, position and value of every block, and the shape of the
// trees by those, so that two builds compare without their identifiers.
std::multiset<std::string> describe(const WorkspaceModel& workspace, SessionFixture& fixture)
{
    const auto& definitions = fixture.controller().blockDefinitions().get();
    std::multiset<std::string> lines;
    const auto label = [&](const Uuid& blockID) {
        const auto block = workspace.block(blockID);
        const Point p = block->position().get();
        std::string text = definitions.at(block->definitionID()).name() + "@" + std::to_string(p.x) + ","
            + std::to_string(p.y);
        // Held by value, so the pointers asNumber() and asColor() return point into this local
        // copy while the text is put together.
        const AnyASTNode node = *workspace.astNode(*block->astNodeID().get());
        if (const NumberNode* number = node.asNumber())
            text += "=" + std::to_string(number->value);
        if (const ColorNode* color = node.asColor())
            text += "=" + std::string(rawValue(color->selectedColor));
        return text;
    };
    // The identifiers differ from build to build, and so may the order of this walk. The multiset
    // sorts the lines and still counts two blocks that read the same as two.
    for (const auto& [id, block] : workspace.blocks) {
        const std::optional<Uuid> parent = block->parentBlockID().get();
        lines.insert(label(id) + (parent ? " in " + label(*parent) : ""));
    }
    return lines;
}

class ReferenceWorkspaceTest : public ::testing::Test, protected SessionFixture {};

TEST_F(ReferenceWorkspaceTest, BuildsTheBlueprintsRulesIntoBlocks)
{
    const std::optional<WorkspaceModel> built = session().buildReferenceWorkspace(tealColumn());
    ASSERT_TRUE(built);
    // Only the Color block has no parent, so four blocks joined by three connections leave one
    // root.
    EXPECT_EQ(built->blocks.size(), 4u);
    EXPECT_EQ(built->connections.size(), 3u);
    EXPECT_EQ(built->rootBlocks().size(), 1u);
    // The grid is indexed z, y, x. At y 9 the rule "x = 3" paints x 3 and leaves its neighbour at
    // x 4 empty.
    const ColorGrid picture = session().evaluateColorGrid(*built, false);
    EXPECT_EQ(picture[0][9][3], BasicColor::teal);
    EXPECT_EQ(picture[0][9][4], std::nullopt);

    const std::optional<WorkspaceModel> again = session().buildReferenceWorkspace(tealColumn());
    ASSERT_TRUE(again);
    EXPECT_EQ(describe(*again, *this), describe(*built, *this));
    for (const auto& [id, block] : again->blocks)
        EXPECT_FALSE(built->blocks.contains(id)) << "every build makes its own identifiers";
}

TEST_F(ReferenceWorkspaceTest, BlueprintsThatCannotBeBuiltGiveNothing)
{
    // Each change is applied to a fresh tealColumn(), so one case can't spoil the next.
    struct Case {
        const char* name;
        std::function<void(Blueprint&)> change;
        bool builds;
    };
    // The first case shows that the unchanged blueprint builds, which pins the later failures on
    // the single change each makes. Equals has sockets 0 and 1, so -1 and 2 are the nearest
    // indices outside them. In the last case num_4 moves to socket 0, which x_3 already took
    // through connections[0].
    const Case cases[] = {
        {"as written", [](Blueprint&) {}, true},
        {"an unknown definition name", [](Blueprint& b) { b.blocks[1].definitionName = "Approximately"; }, false},
        {"a number on a variable", [](Blueprint& b) { b.blocks[2].value = 1.0; }, false},
        {"a colour on a number", [](Blueprint& b) { b.blocks[3].value = BasicColor::red; }, false},
        {"a connection from an unknown key", [](Blueprint& b) { b.connections[0].fromKey = "y_9"; }, false},
        {"a connection to an unknown key", [](Blueprint& b) { b.connections[2].toKey = "color_9"; }, false},
        {"input index -1", [](Blueprint& b) { b.connections[0].toInputIndex = -1; }, false},
        {"input index past the sockets", [](Blueprint& b) { b.connections[1].toInputIndex = 2; }, false},
        {"two children in one socket", [](Blueprint& b) { b.connections[1].toInputIndex = 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Blueprint blueprint = tealColumn();
        c.change(blueprint);
        EXPECT_EQ(session().buildReferenceWorkspace(blueprint).has_value(), c.builds);
    }
}

TEST_F(ReferenceWorkspaceTest, SpecsWithoutValuesAndRepeatedKeys)
{
    // A blueprint without blocks still gives a workspace, an empty one; having no value is kept
    // for blueprints that can't be built.
    EXPECT_TRUE(session().buildReferenceWorkspace(Blueprint{})->blocks.empty());

    // The second "num" is the one the connection reaches; the first stays a
    // root, holding the Number block's default value.
    Blueprint blueprint = tealColumn();
    // Inserted before the block of the same key, which moves to index 4. The later entry wins the
    // key, so the connection carries the 3 and the rule still paints x 3.
    blueprint.blocks.insert(blueprint.blocks.begin() + 3, {"num_4", "Number", {500, 500}, std::nullopt});
    const std::optional<WorkspaceModel> built = session().buildReferenceWorkspace(blueprint);
    ASSERT_TRUE(built);
    ASSERT_EQ(built->blocks.size(), 5u);
    const auto roots = built->rootBlocks();
    // The roots are now the Color at y 100 and the unconnected Number. No other block lies at y
    // 500, so the position is enough to find it.
    const auto loneNumber = std::ranges::find_if(roots, [](const auto& b) { return b->position().get().y == 500; });
    ASSERT_NE(loneNumber, roots.end());
    EXPECT_EQ(built->astNode(*(*loneNumber)->astNodeID().get())->asNumber()->value, 0.0);
    EXPECT_EQ(session().evaluateColorGrid(*built, false)[0][0][3], BasicColor::teal);
}

TEST_F(ReferenceWorkspaceTest, LeavesTheSessionAsItWas)
{
    // The session gets a rule, one checkpoint and a requested picture first, so that a build that
    // touched the workspace, the history or the cached picture would show up below.
    addRuleXAtLeast(BasicColor::red, 2, {100, 100});
    session().recordUndoCheckpoint();
    // The picture itself isn't needed. It is asked for here so that the cached version is read
    // after the request and not before it.
    session().currentCubeColors();
    const auto before = WorkspacePersistenceSnapshot::encodedData(workspace());
    // The list after the build must name the counters in this same order, since the two vectors
    // are compared element by element.
    const std::vector<std::int64_t> counters{
        controller().workspaceVersion().get(), controller().astVersion().get(), controller().blockCount().get(),
        controller().userConnectCounter().get(), controller().userDisconnectCounter().get(),
        session().cachedCubeColorsVersion().get()};

    // Asserted because a build that gave nothing would leave the session alone anyway and prove
    // nothing.
    ASSERT_TRUE(session().buildReferenceWorkspace(*LevelSolutionCatalog::solutionBlueprint("ch2-l05")));
    EXPECT_EQ(WorkspacePersistenceSnapshot::encodedData(workspace()), before);
    EXPECT_EQ((std::vector<std::int64_t>{
                  controller().workspaceVersion().get(), controller().astVersion().get(),
                  controller().blockCount().get(), controller().userConnectCounter().get(),
                  controller().userDisconnectCounter().get(), session().cachedCubeColorsVersion().get()}),
              counters);
    // The one checkpoint is the one recorded above; the build adds none of its own.
    EXPECT_EQ(session().undoManager().undoStack().get().size(), 1u);
    EXPECT_FALSE(session().undoManager().canRedo());
}

// Every level's reference solution, built into a workspace and loaded into
// a session like a saved one, paints the level's target picture, on the
// compiled path the session takes and on the per-cell reference alike.
class ReferenceSolutionPictureTest : public ::testing::TestWithParam<std::string>, protected SessionFixture {};

TEST_P(ReferenceSolutionPictureTest, PaintsTheTarget)
{
    const std::optional<GameLevel> level = GameLevel::lookup(GetParam());
    const std::optional<WorkspaceBlueprint> blueprint = LevelSolutionCatalog::solutionBlueprint(GetParam());
    ASSERT_TRUE(level && blueprint);
    const std::optional<WorkspaceModel> reference = session().buildReferenceWorkspace(*blueprint);
    ASSERT_TRUE(reference);

    // currentCubeColors() takes no 3D argument, unlike evaluateColorGridPerCell(), so the session
    // has to be told before the picture is asked for.
    session().setCurrentLevelIs3D(level->is3D);
    session().applySavedWorkspace(*reference, true);
    // Checked before the picture, so that a block lost in loading is reported as such and not as
    // wrongly painted cells.
    ASSERT_EQ(workspace().blocks.size(), blueprint->blocks.size()) << "loaded whole";
    const ColorGrid& picture = session().currentCubeColors();
    EXPECT_TRUE(pictureMatchesTarget(picture, level->targetGrid, level->is3D));
    EXPECT_TRUE(colorGridsEqual(picture, level->targetGrid));
    // The two checks above only say whether the pictures agree. They don't stop the test, so this
    // loop still runs and names the first cell that differs, where ASSERT_EQ ends it.
    for (std::size_t z = 0; z < 16; ++z)
        for (std::size_t y = 0; y < 16; ++y)
            for (std::size_t x = 0; x < 16; ++x)
                ASSERT_EQ(picture[z][y][x], level->targetGrid[z][y][x]) << "cell x " << x << ", y " << y << ", z " << z;
    // Evaluates the loaded workspace, not the reference it came from, so both paths see the same
    // blocks.
    EXPECT_EQ(session().evaluateColorGridPerCell(workspace(), level->is3D), picture);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, ReferenceSolutionPictureTest, ::testing::ValuesIn(allLevelIDs()),
                         testing::levelTestName);

} // namespace
} // namespace quorvane
