// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/ColorGridComparison.h"
#include "game/session/SessionTestSupport.h"

#include "core/expression/ExpressionTreeBuilders.h"
#include "core/workspace/WorkspaceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace quorvane {
namespace {

using testing::SessionFixture;
using testing::idFor;

// Checks how a workspace of colour rules becomes a picture, how that picture is cached and how two
// pictures are compared. A grid is indexed by layer, then row (y), then cell (x), with 16 of each,
// so a fully painted layer has 256 cells. evaluateColorGrid() works the picture out from the
// workspace it is given, while currentCubeColors() evaluates when the cached version differs from
// the workspace's and otherwise returns the stored picture. Many tests set the two against each
// other, or change something behind the cache to see which of them happened.
int paintedCells(const ColorGrid& grid, int layer)
{
    int count = 0;
    for (const auto& row : grid[static_cast<std::size_t>(layer)])
        for (const auto& cell : row)
            count += cell.has_value();
    return count;
}

class PictureEvaluationTest : public ::testing::Test, protected SessionFixture {};

// Red paints x >= redFrom, blue paints x >= blueFrom; where both hold, the
// block met first in reading order wins, whatever order the maps hold them in.
TEST_F(PictureEvaluationTest, OverlappingRulesFollowTheReadingOrder)
{
    struct Case {
        const char* name;
        Point red;
        Point blue;
        double redFrom;
        double blueFrom;
        // Expected colour of the cell at that x, or no value where neither rule holds.
        std::optional<BasicColor> atLeft;  // x = 0
        std::optional<BasicColor> atRight; // x = 15
    };
    const Case cases[] = {
        {"red higher", {500, 100}, {100, 300}, 0, 0, BasicColor::red, BasicColor::red},
        {"blue higher", {100, 300}, {500, 100}, 0, 0, BasicColor::blue, BasicColor::blue},
        {"same height, red further left", {100, 200}, {500, 200}, 0, 0, BasicColor::red, BasicColor::red},
        {"same height, blue further left", {500, 200}, {100, 200}, 0, 0, BasicColor::blue, BasicColor::blue},
        {"same place, red's identifier first", {300, 200}, {300, 200}, 0, 0, BasicColor::red, BasicColor::red},
        {"first rule does not hold everywhere", {100, 100}, {100, 300}, 8, 0, BasicColor::blue, BasicColor::red},
        {"neither holds on the left", {100, 100}, {100, 300}, 8, 12, std::nullopt, BasicColor::red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session().captureSessionBaseline();
        // Blue is added first although red has the smaller id. With both at one place red must
        // still win, so neither the order of adding nor chance decides, but the id.
        addRuleXAtLeast(BasicColor::blue, c.blueFrom, c.blue, idFor(0xB0));
        addRuleXAtLeast(BasicColor::red, c.redFrom, c.red, idFor(0xA0));
        // A reference into the session's cache, read before the next round changes the workspace.
        const ColorGrid& picture = session().currentCubeColors();
        // The rules depend on x alone, so any layer and row would do. With red from 8 and blue
        // from 0, red fails at x = 0 and blue shows through; at x = 15 both hold and the higher
        // red block wins.
        EXPECT_EQ(picture[3][5][0], c.atLeft);
        EXPECT_EQ(picture[3][5][15], c.atRight);
    }
}

// Only root blocks whose registered definition makes a Color node paint.
TEST_F(PictureEvaluationTest, BlocksThatAreNotColorRootsPaintNothing)
{
    struct Case {
        const char* name;
        std::function<void(SessionFixture&, const Uuid& rule)> spoil;
    };
    const Case cases[] = {
        {"seated in a Grouping block",
         [](SessionFixture& f, const Uuid& rule) {
             // Connecting gives the Color block a parent, so it is no longer a root, though its
             // own rule is still complete.
             ASSERT_TRUE(f.connect(rule, f.place("Grouping", {600, 600}), 0));
         }},
        {"its node gone from the table",
         [](SessionFixture& f, const Uuid& rule) {
             // The block stays in the workspace with its node id, which now leads to nothing in
             // the table.
             f.controller().removeASTNode(*f.workspace().block(rule)->astNodeID().get());
         }},
        {"its definition not registered",
         [](SessionFixture& f, const Uuid& rule) {
             // A copy of the map, so erasing has no effect on the controller until the copy is set
             // back.
             auto definitions = f.controller().blockDefinitions().get();
             definitions.erase(f.workspace().block(rule)->definitionID());
             f.controller().setBlockDefinitions(definitions);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case, because one of them takes a definition away and that would
        // carry over to the next.
        SessionFixture fixture;
        const Uuid rule = fixture.addRuleXAtLeast(BasicColor::green, 0, {100, 100});
        // Makes sure the rule paints the whole first layer before it is spoiled, so that the empty
        // picture afterwards is the work of the spoiling.
        ASSERT_EQ(paintedCells(fixture.session().currentCubeColors(), 0), 256);
        c.spoil(fixture, rule);
        // Evaluated as a solid level so that paint left in any layer would be noticed.
        EXPECT_TRUE(colorGridsEqual(fixture.session().evaluateColorGrid(fixture.workspace(), true),
                                    ColorGridHelper::emptyGrid()));
    }
}

TEST_F(PictureEvaluationTest, AWorkspaceWithoutRulesGivesSixteenEmptyLayers)
{
    // A root block with a node, but not a Color node, so it has nothing to paint.
    place("Number", {10, 10});
    for (bool is3D : {false, true}) {
        EXPECT_TRUE(colorGridsEqual(session().evaluateColorGrid(workspace(), is3D), ColorGridHelper::emptyGrid()));
    }
}

TEST_F(PictureEvaluationTest, AFlatLevelPaintsTheFirstLayerOnly)
{
    addRuleXAtLeast(BasicColor::teal, 0, {100, 100});
    const ColorGrid flat = session().evaluateColorGrid(workspace(), false);
    // A flat level's picture still has all sixteen layers, and those after the first are left
    // empty.
    ASSERT_EQ(flat.size(), 16u);
    EXPECT_EQ(paintedCells(flat, 0), 256);
    for (int layer = 1; layer < 16; ++layer)
        EXPECT_EQ(paintedCells(flat, layer), 0) << "layer " << layer;

    const ColorGrid solid = session().evaluateColorGrid(workspace(), true);
    for (int layer = 0; layer < 16; ++layer)
        EXPECT_EQ(paintedCells(solid, layer), 256) << "layer " << layer;
}

// Blocks are shared objects: moving one directly changes the reading order
// without a new workspace version, which shows whether a read evaluated.
TEST_F(PictureEvaluationTest, EvaluatesOncePerWorkspaceVersion)
{
    const Uuid red = addRuleXAtLeast(BasicColor::red, 0, {100, 100});
    addRuleXAtLeast(BasicColor::blue, 0, {100, 300});
    // Made flat here so that turning the flag on at the end is a real change; setting the same
    // value again would not invalidate anything.
    session().setCurrentLevelIs3D(false);
    EXPECT_EQ(session().currentCubeColors()[0][0][0], BasicColor::red);
    EXPECT_EQ(session().cachedCubeColorsVersion().get(), controller().workspaceVersion().get());

    // Red now lies at y = 500, below blue at 300, so a new evaluation would give blue. Seeing red
    // on the next read proves that the stored picture was returned.
    workspace().block(red)->position().set({100, 500});
    EXPECT_EQ(session().currentCubeColors()[0][0][0], BasicColor::red) << "read again without an edit";

    // The contents written back are the same, but the version rises and the next read picks up the
    // changed reading order.
    controller().setWorkspace(workspace()); // any write is an edit
    EXPECT_EQ(session().currentCubeColors()[0][0][0], BasicColor::blue);

    session().setCurrentLevelIs3D(true); // the flag alone invalidates
    // The last layer is empty in a flat picture, so 256 painted cells there mean that the picture
    // was evaluated again as a solid one.
    EXPECT_EQ(paintedCells(session().currentCubeColors(), 15), 256);
}

// A controller swapped in starts its own count of versions, so it may stand
// at the very version of the cached picture.
TEST_F(PictureEvaluationTest, AReplacedControllerIsEvaluatedAfresh)
{
    session().currentCubeColors(); // the empty workspace at version 0
    addRuleXAtLeast(BasicColor::red, 0, {100, 100});
    // The new controller gets the same workspace and the registered definitions, without which the
    // Color block would not paint.
    session().setController(std::make_unique<WorkspaceController>(
        workspace(), ViewportState{}, WorkspaceController::defaultViewportSize, controller().blockDefinitions().get()));
    // Confirms the trap: the cached picture is the empty one from version 0, so a comparison of
    // versions alone would take it for current.
    ASSERT_EQ(controller().workspaceVersion().get(), 0);
    EXPECT_EQ(session().currentCubeColors()[0][0][0], BasicColor::red);
}

// A node table hostile enough to stop the evaluator's walks part way does
// not compile; the picture is then asked of the evaluator cell by cell. Here
// it holds y < 3 at once and stops inside the huge sum elsewhere.
TEST_F(PictureEvaluationTest, AHostileNodeTableIsPaintedCellByCell)
{
    using namespace quorvane::testing;
    const Uuid rule = place("Color", {100, 100});
    // The nodes are altered in this copy, which is passed to the evaluation directly. The
    // session's own node table keeps its ordinary Color node.
    WorkspaceModel hostile = workspace();
    const Uuid colorNodeID = *hostile.block(rule)->astNodeID().get();
    const SharedChildren huge = sharedChildren(60);
    for (const AnyASTNode& entry : huge.entries)
        hostile.astNodes.insert_or_assign(entry.id(), entry);
    // The order of the operands matters: y < 3 comes first and settles the or_ by itself where it
    // holds, so the walk enters the huge operand just in the other rows.
    const AnyASTNode split = condition(BooleanOperator::or_, condition(BooleanOperator::lessThan, variable("y"), number(3)),
                                       condition(BooleanOperator::lessThan, variable("x"), huge.head));
    // Stored under the id the block already refers to, so the block placed above leads to the
    // hostile condition.
    hostile.astNodes.insert_or_assign(colorNodeID, AnyASTNode(ColorNode{colorNodeID, BasicColor::red, split}));

    EXPECT_FALSE(session().compileColorGrid(hostile, false));
    const ColorGrid picture = session().evaluateColorGrid(hostile, false);
    // Shows that evaluateColorGrid() ends in the same picture as the way that asks cell by cell.
    EXPECT_EQ(picture, session().evaluateColorGridPerCell(hostile, false));
    // Row 2 satisfies y < 3. Row 3 does not, so its cells depend on the walk that is stopped, and
    // they stay empty.
    EXPECT_EQ(picture[0][2][9], BasicColor::red);
    EXPECT_EQ(picture[0][3][9], std::nullopt);
}

TEST_F(PictureEvaluationTest, AnEditThatKeepsThePictureNotifiesOnlyTheVersion)
{
    const Uuid rule = addRuleXAtLeast(BasicColor::red, 4, {100, 100});
    // Fills the cache before the subscriptions exist, so that they count just what the two edits
    // below cause.
    session().currentCubeColors();
    int pictureChanges = 0;
    int versionChanges = 0;
    const Subscription picture = session().cachedCubeColors().didChange().connect([&] { ++pictureChanges; });
    const Subscription version = session().cachedCubeColorsVersion().didChange().connect([&] { ++versionChanges; });

    controller().moveBlock(rule, {200, 100});
    // The edit does not evaluate; this read does. It stores the new version but finds the same
    // picture, since a lone rule paints the same cells wherever its block lies.
    session().currentCubeColors();
    EXPECT_EQ(pictureChanges, 0);
    EXPECT_EQ(versionChanges, 1);

    controller().setColorValue(rule, BasicColor::lime);
    // x = 4 is the first cell of x >= 4.
    EXPECT_EQ(session().currentCubeColors()[0][0][4], BasicColor::lime);
    EXPECT_EQ(pictureChanges, 1);
}

// One row of the picture from its text: '.' empty, 'r' red, 'b' blue.
std::vector<std::optional<BasicColor>> rowOf(const char* text)
{
    std::vector<std::optional<BasicColor>> row;
    // Characters other than 'r' and 'b' give an empty cell. One character is one cell, so the text
    // needs 16 of them to match a row of the picture.
    for (const char* cell = text; *cell != '\0'; ++cell)
        row.push_back(*cell == 'r' ? std::optional(BasicColor::red)
                                   : *cell == 'b' ? std::optional(BasicColor::blue) : std::nullopt);
    return row;
}

struct NumberEdit {
    const char* name;
    bool first; // the red rule's number, else the blue one's
    double value;
    // The whole row from x = 0 to x = 15 after this edit and those before it.
    const char* row;
};

// A Number block's new value reaches the picture through the node table,
// whichever rule holds it, while the other rule paints on as it did: red
// where x >= its number, read first, else blue where x >= its own.
TEST_F(PictureEvaluationTest, ANumbersNewValueRepaintsItsRule)
{
    // Built by hand because the tests need the id of the Number block, which the lambda returns,
    // rather than that of the Color block.
    const auto rule = [&](BasicColor color, double threshold, Point at) {
        const Uuid colorBlock = place("Color", at);
        controller().setColorValue(colorBlock, color);
        const Uuid comparison = place("Greater Than Or Equal", {at.x, at.y + 90});
        connect(place("Variable X", {at.x - 60, at.y + 180}), comparison, 0);
        const Uuid number = placeNumber(threshold, {at.x + 60, at.y + 180});
        connect(number, comparison, 1);
        connect(comparison, colorBlock, 0);
        return number;
    };
    // Red lies at y = 100 and blue at y = 600, so red is read first and covers blue wherever both
    // hold.
    const Uuid red = rule(BasicColor::red, 12, {100, 100});
    const Uuid blue = rule(BasicColor::blue, 4, {100, 600});
    // The edits build on one another. After "blue from 0" red still starts at 8, hence eight cells
    // of each. At 20 red's number is beyond the last x of 15, so blue has the whole row.
    const std::vector<NumberEdit> edits{
        {"as placed", true, 12, "....bbbbbbbbrrrr"},
        {"red from 8", true, 8, "....bbbbrrrrrrrr"},
        {"blue from 0", false, 0, "bbbbbbbbrrrrrrrr"},
        {"red past the grid", true, 20, "bbbbbbbbbbbbbbbb"},
        {"red from 0 again", true, 0, "rrrrrrrrrrrrrrrr"},
    };
    for (const NumberEdit& edit : edits) {
        SCOPED_TRACE(edit.name);
        ASSERT_TRUE(controller().setNumberValue(edit.first ? red : blue, edit.value));
        const ColorGrid& picture = session().currentCubeColors();
        // The rules depend on x alone, so the first and the last row of the solid picture must
        // both match, which shows that the repainting reached every corner of the grid.
        EXPECT_EQ(picture[0][0], rowOf(edit.row));
        EXPECT_EQ(picture[15][15], rowOf(edit.row));
    }
}

// The cached picture is painted over the previous one: whatever that held
// (more layers, another shape), it ends as the picture evaluated afresh.
TEST_F(PictureEvaluationTest, TheCachedPictureIsAlwaysTheOneEvaluatedAfresh)
{
    const Uuid rule = addRuleXAtLeast(BasicColor::teal, 0, {100, 100});
    struct Step {
        const char* name;
        std::function<void()> action;
    };
    // The order is part of the test, since each step paints over the picture left by the step
    // before. Flat after solid, for instance, has fifteen painted layers to clear.
    const std::vector<Step> steps{
        {"solid", [&] { session().setCurrentLevelIs3D(true); }},
        {"flat after solid", [&] { session().setCurrentLevelIs3D(false); }},
        {"solid after flat", [&] { session().setCurrentLevelIs3D(true); }},
        {"a picture of another shape stored from outside",
         [&] {
             // Sixteen layers as usual, but with far fewer cells in them, so painting over this
             // grid has to restore its shape first. The version of -1 makes the next read evaluate
             // instead of returning the grid as it is.
             session().setCachedCubeColors(ColorGrid(16, {{std::nullopt}}));
             session().setCachedCubeColorsVersion(-1);
         }},
        {"a colour edit", [&] { controller().setColorValue(rule, BasicColor::red); }},
        {"a rule read before it", [&] { addRuleXAtLeast(BasicColor::blue, 8, {100, 0}); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.action();
        // Read after the action, because the first three steps change this flag.
        const bool is3D = session().currentLevelIs3D().get();
        EXPECT_EQ(session().currentCubeColors(), session().evaluateColorGrid(workspace(), is3D));
    }
}

TEST(ColorGridComparisonTest, ComparesShapeAndCells)
{
    const ColorGrid blank = ColorGridHelper::emptyGrid();
    ColorGrid coloured = blank;
    coloured[2][3][4] = BasicColor::pink;
    ColorGrid otherColour = coloured;
    otherColour[2][3][4] = BasicColor::purple;
    // The three cut grids each lose one element at a different depth: a layer, a row of layer 5
    // and a cell of the very first row. All their remaining cells are blank, so the shape alone
    // tells them from the blank grid.
    ColorGrid fewerLayers = blank;
    fewerLayers.pop_back();
    ColorGrid shortRow = blank;
    shortRow[0][0].pop_back();
    ColorGrid fewerRows = blank;
    fewerRows[5].pop_back();

    struct Case {
        const char* name;
        // References avoid copying the grids, which must outlive the table. The temporary grid in
        // the third case lives as long as the table, because it is bound in a braced initialiser.
        const ColorGrid& a;
        const ColorGrid& b;
        bool equal;
    };
    const ColorGrid none;
    const Case cases[] = {
        {"two grids without layers", none, none, true},
        {"two blank grids", blank, blank, true},
        {"the same colour in the same cell", coloured, ColorGrid(coloured), true},
        {"an empty cell against a coloured one", blank, coloured, false},
        {"two colours", coloured, otherColour, false},
        {"layer counts", blank, fewerLayers, false},
        {"row counts", blank, fewerRows, false},
        {"cell counts", blank, shortRow, false},
        {"no layers against blank layers", none, blank, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(colorGridsEqual(c.a, c.b), c.equal);
        // Swapped as well, so that the smaller grid is met on either side and the result is shown
        // not to depend on the order.
        EXPECT_EQ(colorGridsEqual(c.b, c.a), c.equal);
    }
}

// A flat level's target carries sixteen layers like every picture, so the
// solved test compares first layer with first layer.
TEST(ColorGridComparisonTest, AFlatLevelIsSolvedByItsFirstLayer)
{
    ColorGrid target = ColorGridHelper::emptyGrid();
    target[0][7][7] = BasicColor::yellow;
    ColorGrid picture = target;
    EXPECT_TRUE(pictureMatchesTarget(picture, target, false));
    EXPECT_FALSE(colorGridsEqual(ColorGrid{picture.front()}, target)) << "one layer never equals sixteen";

    picture[4][7][7] = BasicColor::black; // beyond the flat level's layer
    // The extra black cell is in layer 4, which a flat level ignores, while the same pair compared
    // as a solid level differs.
    EXPECT_TRUE(pictureMatchesTarget(picture, target, false));
    EXPECT_FALSE(pictureMatchesTarget(picture, target, true));

    picture[0][7][7] = std::nullopt;
    EXPECT_FALSE(pictureMatchesTarget(picture, target, false));
    // A picture without layers has no first layer to compare, and counts as unsolved.
    EXPECT_FALSE(pictureMatchesTarget(ColorGrid{}, target, false));
}

} // namespace
} // namespace quorvane
