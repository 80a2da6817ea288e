// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/solutions/WorkspaceBlueprintBuilder.h"

#include "game/solutions/LevelSolutionCatalog.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Builder = WorkspaceBlueprintBuilder;

// Pins down the layout and ordering that WorkspaceBlueprintBuilder produces, mostly through
// finished level solutions fetched by this helper. Exact keys, positions and connections are
// checked on a few small levels, block and connection counts on larger ones, and the ordering
// rules on the whole catalogue. The last tests call the builder directly for the steps underneath:
// measuring a fragment and packing fragments into rows. For an id without a solution the helper
// records a failure and returns an empty blueprint, so callers check sizes before they index.
WorkspaceBlueprint solution(const char* levelID)
{
    auto blueprint = LevelSolutionCatalog::solutionBlueprint(levelID);
    EXPECT_TRUE(blueprint) << levelID;
    return blueprint.value_or(WorkspaceBlueprint{});
}

void expectBlock(const WorkspaceBlueprint::BlockSpec& block, const char* key, const char* definitionName, double x,
                 double y)
{
    SCOPED_TRACE(key);
    EXPECT_EQ(block.key, key);
    EXPECT_EQ(block.definitionName, definitionName);
    EXPECT_DOUBLE_EQ(block.position.x, x);
    EXPECT_DOUBLE_EQ(block.position.y, y);
}

// The index is the parent's input socket; in a comparison, 0 is the left side and 1 the right.
void expectConnection(const WorkspaceBlueprint::ConnectionSpec& connection, const char* from, const char* to,
                      int index)
{
    EXPECT_EQ(connection.fromKey, from);
    EXPECT_EQ(connection.toKey, to);
    EXPECT_EQ(connection.toInputIndex, index);
}

// Keeps the list order, so for one tree the names read parent first, then the left subtree, then
// the right.
std::vector<std::string> definitionNames(const WorkspaceBlueprint& blueprint)
{
    std::vector<std::string> names;
    for (const auto& block : blueprint.blocks)
        names.push_back(block.definitionName);
    return names;
}

TEST(WorkspaceBlueprintBuilderTest, SingleComparisonIsCentredInTheFirstRow)
{
    const WorkspaceBlueprint blueprint = solution("ch1-l02");
    ASSERT_EQ(blueprint.blocks.size(), 4u);
    // The root stands at x 600 and the two operands 75.4 to either side of it: 524.6 and 675.4.
    // The levels of the tree lie at y 194, 286 and 374.
    expectBlock(blueprint.blocks[0], "color_ch1-l02_1", "Color", 600, 194);
    expectBlock(blueprint.blocks[1], "equals_2", "Equals", 600, 286);
    expectBlock(blueprint.blocks[2], "x_3", "Variable X", 524.6, 374);
    expectBlock(blueprint.blocks[3], "y_4", "Variable Y", 675.4, 374);
    EXPECT_EQ(blueprint.blocks[0].value, WorkspaceBlueprint::Value{BasicColor::blue});
    EXPECT_FALSE(blueprint.blocks[1].value);

    // Both operands are linked to the comparison before the comparison is linked to its Color
    // block.
    ASSERT_EQ(blueprint.connections.size(), 3u);
    expectConnection(blueprint.connections[0], "x_3", "equals_2", 0);
    expectConnection(blueprint.connections[1], "y_4", "equals_2", 1);
    expectConnection(blueprint.connections[2], "equals_2", "color_ch1-l02_1", 0);
}

TEST(WorkspaceBlueprintBuilderTest, TwoSmallTreesShareARowAndTheKeyCounter)
{
    const WorkspaceBlueprint blueprint = solution("ch1-l04");
    std::vector<std::string> keys;
    for (const auto& block : blueprint.blocks)
        keys.push_back(block.key);
    // The number at the end of a key runs on across trees: the first rule takes 1 to 4 and the
    // second goes on at 5, so keys stay unique within the blueprint.
    EXPECT_EQ(keys, (std::vector<std::string>{"color_ch1-l04_1", "equals_2", "y_3", "num_4", "color_ch1-l04_5",
                                              "equals_6", "x_7", "num_8"}));
    // The pair is centred on x 600, with each root 170.4 away from it. The second root is 0.001
    // lower, which places it after the first when rules are sorted by y.
    expectBlock(blueprint.blocks[0], "color_ch1-l04_1", "Color", 429.6, 194);
    expectBlock(blueprint.blocks[4], "color_ch1-l04_5", "Color", 770.4, 194.001);
    EXPECT_EQ(blueprint.blocks[0].value, WorkspaceBlueprint::Value{BasicColor::lime});
    EXPECT_EQ(blueprint.blocks[3].value, WorkspaceBlueprint::Value{8.0});
    EXPECT_EQ(blueprint.blocks[7].value, WorkspaceBlueprint::Value{8.0});
}

TEST(WorkspaceBlueprintBuilderTest, TreesTooWideToPairGetARowEach)
{
    const WorkspaceBlueprint blueprint = solution("ch1-l15");
    std::vector<Point> colorPositions;
    for (const auto& block : blueprint.blocks)
        if (block.definitionName == "Color")
            colorPositions.push_back(block.position);
    ASSERT_EQ(colorPositions.size(), 2u);
    // Alone in its row, each tree gets the same x. The second row still carries the extra
    // thousandth in its y.
    EXPECT_DOUBLE_EQ(colorPositions[0].x, 663);
    EXPECT_DOUBLE_EQ(colorPositions[0].y, 194);
    EXPECT_DOUBLE_EQ(colorPositions[1].x, 663);
    EXPECT_DOUBLE_EQ(colorPositions[1].y, 902.001);
}

// The tree keeps the shape it was written in: a four-term conjunction is a
// chain of three ANDs down the left, nothing flattened.
TEST(WorkspaceBlueprintBuilderTest, ConjunctionChainHangsDownTheLeftEdge)
{
    const WorkspaceBlueprint blueprint = solution("ch1-l11");
    const std::vector<std::string> names = definitionNames(blueprint);
    // Guards the begin() + 16 below. One rule of four comparisons has 1 Color, 3 ANDs and 4 times
    // 3 comparison blocks, which makes 16.
    ASSERT_GE(names.size(), 16u);
    const std::vector<std::string> firstRule(names.begin(), names.begin() + 16);
    EXPECT_EQ(firstRule, (std::vector<std::string>{"Color", "AND", "AND", "AND", "Greater Than Or Equal",
                                                   "Variable X", "Number", "Less Than Or Equal", "Variable X",
                                                   "Number", "Greater Than Or Equal", "Variable Y", "Number",
                                                   "Less Than Or Equal", "Variable Y", "Number"}));
    // Blocks 1 to 4 form the left edge, each the left child of the one before. The sideways step
    // shrinks on the way down: 75.4, then 43.732, then 42.
    const Point top = blueprint.blocks[1].position;
    EXPECT_DOUBLE_EQ(blueprint.blocks[2].position.x, top.x - 75.4);
    EXPECT_DOUBLE_EQ(blueprint.blocks[2].position.y, top.y + 88);
    EXPECT_DOUBLE_EQ(blueprint.blocks[3].position.x, top.x - 75.4 - 43.732);
    EXPECT_DOUBLE_EQ(blueprint.blocks[4].position.x, top.x - 75.4 - 43.732 - 42);
}

TEST(WorkspaceBlueprintBuilderTest, SquaredDistanceNestsToTheRightWithoutGrouping)
{
    // The second Add follows the whole first square, so it is the right operand of the first Add.
    // The last Number is the bound on the right of the comparison.
    EXPECT_EQ(definitionNames(solution("ch2-l12")),
              (std::vector<std::string>{"Color", "Less Than Or Equal", "Add", "power_of_two", "Subtract",
                                        "Variable X", "Number", "Add", "power_of_two", "Subtract", "Variable Y",
                                        "Number", "power_of_two", "Subtract", "Variable Z", "Number", "Number"}));
}

// Every block except a Color root has one connection to its parent, so connections equal blocks
// minus rules: 256 blocks with 16 rules give 240.
struct CountCase {
    const char* levelID;
    std::size_t blocks;
    std::size_t connections;
};

class BlueprintCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(BlueprintCountTest, HasOneBlockPerNode)
{
    const WorkspaceBlueprint blueprint = solution(GetParam().levelID);
    EXPECT_EQ(blueprint.blocks.size(), GetParam().blocks);
    EXPECT_EQ(blueprint.connections.size(), GetParam().connections);
}

INSTANTIATE_TEST_SUITE_P(Levels, BlueprintCountTest,
                         testing::Values(CountCase{"ch1-l01", 8, 7}, CountCase{"ch1-l13", 48, 47},
                                         CountCase{"ch2-l15", 192, 184}, CountCase{"ch2-l16", 256, 240}));

TEST(WorkspaceBlueprintBuilderTest, SixteenSmallTreesPackTwoPerRow)
{
    const WorkspaceBlueprint blueprint = solution("ch2-l16");
    std::vector<double> colorRows;
    for (const auto& block : blueprint.blocks)
        if (block.definitionName == "Color")
            colorRows.push_back(block.position.y);
    ASSERT_EQ(colorRows.size(), 16u);
    // Steps through the roots in pairs, one pair per row; reading i + 1 stays in range because the
    // count was asserted to be 16.
    for (std::size_t i = 0; i < colorRows.size(); i += 2) {
        SCOPED_TRACE(i);
        // Side by side in one row, the second a thousandth lower.
        EXPECT_NEAR(colorRows[i + 1] - colorRows[i], 0.001, 1e-9);
        if (i > 0) {
            // Entry i - 1 is the second root of the row above, so this measures the distance
            // between rows.
            EXPECT_GT(colorRows[i] - colorRows[i - 1], 100.0);
        }
    }
}

// Replaying connections in order must only ever attach finished subtrees:
// a block is linked to its parent after everything below it is linked, and
// every block comes after its parent in the block list.
TEST(WorkspaceBlueprintBuilderTest, BlocksAreInPreOrderAndConnectionsInPostOrder)
{
    for (const auto& [levelID, blueprint] : LevelSolutionCatalog::allSolutions()) {
        SCOPED_TRACE(levelID);
        std::map<std::string, std::size_t> blockIndex;
        // emplace reports false for a key already present, so this also proves that keys are
        // unique within a level.
        for (std::size_t i = 0; i < blueprint.blocks.size(); ++i)
            EXPECT_TRUE(blockIndex.emplace(blueprint.blocks[i].key, i).second) << blueprint.blocks[i].key;

        // Holds the blocks already linked to a parent. A parent found here has been handed on
        // already, and a child arriving now would come too late.
        std::set<std::string> attached;
        for (const auto& connection : blueprint.connections) {
            // Presence is asserted first because operator[] below would quietly insert a missing
            // key with index 0.
            ASSERT_TRUE(blockIndex.contains(connection.fromKey));
            ASSERT_TRUE(blockIndex.contains(connection.toKey));
            EXPECT_LT(blockIndex[connection.toKey], blockIndex[connection.fromKey]);
            EXPECT_FALSE(attached.contains(connection.toKey)) << connection.toKey << " linked before its child";
            EXPECT_TRUE(attached.insert(connection.fromKey).second) << connection.fromKey << " linked twice";
        }
        // Every block but the Color roots hangs from exactly one parent.
        for (const auto& block : blueprint.blocks)
            EXPECT_EQ(attached.contains(block.key), block.definitionName != "Color") << block.key;
    }
}

TEST(WorkspaceBlueprintBuilderTest, NoRulesGiveAnEmptyBlueprint)
{
    // The builder takes the id as given, even one the catalogue has no solution for.
    const WorkspaceBlueprint blueprint = Builder::buildLevel("ch9-l01", {});
    EXPECT_TRUE(blueprint.blocks.empty());
    EXPECT_TRUE(blueprint.connections.empty());
}

TEST(WorkspaceBlueprintBuilderTest, FragmentBoundsGrowAroundThePositions)
{
    EXPECT_EQ(Builder::fragmentBounds({}), Rect{});
    // The 1 x 1 box at (10, 20) is padded by 74 on the left and right and 54 above and below: x is
    // 10 - 74 = -64, y is 20 - 54 = -34, the width 1 + 148 and the height 1 + 108.
    const Rect single = Builder::fragmentBounds({{"a", "Number", {10, 20}, 1.0}});
    EXPECT_EQ(single, Rect(-64, -34, 149, 109)); // a lone block still counts as 1 x 1
}

// Has no blocks or connections, so the bounds are all that packing can go by.
Builder::RuleFragment fragmentOfWidth(double width)
{
    return {{}, {}, Rect(0, 0, width, 100)};
}

// Each inner list is one row, holding the positions of its fragments in the input.
std::vector<std::vector<std::size_t>> packing(std::vector<double> widths)
{
    std::vector<Builder::RuleFragment> fragments;
    for (double width : widths)
        fragments.push_back(fragmentOfWidth(width));
    std::vector<std::vector<std::size_t>> rows;
    for (const auto& row : Builder::makeRows(fragments))
        rows.push_back(row.fragmentIndices);
    return rows;
}

TEST(WorkspaceBlueprintBuilderTest, RowsPackGreedilyAndWideFragmentsStandAlone)
{
    using Rows = std::vector<std::vector<std::size_t>>;
    // A gap of 42 separates neighbours: 507 + 42 + 507 = 1056, while 508 makes 1057 and opens a
    // new row. Three fragments of 300 take 984, and a fourth would need 1326.
    EXPECT_EQ(packing({507, 507}), (Rows{{0, 1}})); // exactly 1056 still fits
    EXPECT_EQ(packing({507, 508}), (Rows{{0}, {1}}));
    EXPECT_EQ(packing({300, 705}), (Rows{{0}, {1}})); // would fit, but is too wide to share
    EXPECT_EQ(packing({705, 300}), (Rows{{0}, {1}}));
    EXPECT_EQ(packing({300, 300, 300, 300}), (Rows{{0, 1, 2}, {3}}));
    EXPECT_TRUE(packing({}).empty());

    // The row is 300 + 42 + 200 = 542 wide and as high as its tallest fragment, 250.
    const auto rows = Builder::makeRows({fragmentOfWidth(300), Builder::RuleFragment{{}, {}, Rect(0, 0, 200, 250)}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].width, 542);
    EXPECT_DOUBLE_EQ(rows[0].height, 250);
    EXPECT_DOUBLE_EQ(rows[0].usableWidth, 1056);
}

} // namespace
} // namespace quorvane
