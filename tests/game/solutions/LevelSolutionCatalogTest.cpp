// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/solutions/LevelSolutionCatalog.h"

#include "core/catalogue/BlockDefinition.h"
#include "core/expression/ASTBooleanEvaluator.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelPalette.h"
#include "plugins/DefaultBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvane {
namespace {

using Catalog = LevelSolutionCatalog;
using Kind = BooleanExpr::Kind;

// Checks the reference solutions in two ways: by walking the condition trees that the catalogue's
// helpers build, and by running whole blueprints. For the second, rulesOf turns a blueprint into
// ordered colour rules, paint evaluates them cell by cell, and the result is compared with the
// level's target grid. The level ids collected here are both the expected key order of the
// catalogue and the parameters of the per-level suite, so a level added to the game is tested
// without further edits to that suite.
std::vector<std::string> allLevelIDs()
{
    std::vector<std::string> ids;
    for (const GameLevel& level : GameLevel::allLevels())
        ids.push_back(level.id);
    return ids;
}

// The value doubles as a label: a fold test can tell which condition sits where by reading the
// number back with rightNumber.
BooleanExpr xEquals(double value)
{
    return BooleanExpr::equals(NumericExpr::variableX(), NumericExpr::number(value));
}

// Needs a comparison whose right side is a number, since the right term is dereferenced directly.
double rightNumber(const BooleanExpr& comparison)
{
    return comparison.rightTerm()->value();
}

// With a single condition there is nothing to join, so no and_ node may appear around it.
TEST(LevelSolutionCatalogTest, AllOfOneConditionReturnsItUnchanged)
{
    const BooleanExpr folded = Catalog::allOf({xEquals(3)});
    EXPECT_EQ(folded.kind(), Kind::equals);
    EXPECT_EQ(rightNumber(folded), 3);
}

TEST(LevelSolutionCatalogTest, AllOfAndAnyOfFoldToTheLeft)
{
    for (const auto& [fold, joint] : {std::pair{&Catalog::allOf, Kind::and_}, std::pair{&Catalog::anyOf, Kind::or_}}) {
        // ((a . b) . c) . d
        const BooleanExpr folded = fold({xEquals(1), xEquals(2), xEquals(3), xEquals(4)});
        const BooleanExpr* node = &folded;
        // Walks from the root down the left side. For four conditions the right children read 4,
        // 3, 2, and the node left over after three joints is the bare x = 1.
        for (double last = 4; last >= 2; --last) {
            ASSERT_EQ(node->kind(), joint);
            EXPECT_EQ(rightNumber(*node->rightCondition()), last);
            node = node->leftCondition();
        }
        EXPECT_EQ(node->kind(), Kind::equals);
        EXPECT_EQ(rightNumber(*node), 1);
    }
}

TEST(LevelSolutionCatalogTest, InRangeIsAPairOfInclusiveBounds)
{
    // Gives (y >= 2) and (y <= 7), with the lower bound on the left.
    const BooleanExpr range = Catalog::inRange(NumericExpr::variableY(), 2, 7);
    ASSERT_EQ(range.kind(), Kind::and_);
    EXPECT_EQ(range.leftCondition()->kind(), Kind::greaterThanOrEqual);
    EXPECT_EQ(range.leftCondition()->leftTerm()->kind(), NumericExpr::Kind::variableY);
    EXPECT_EQ(rightNumber(*range.leftCondition()), 2);
    EXPECT_EQ(range.rightCondition()->kind(), Kind::lessThanOrEqual);
    EXPECT_EQ(rightNumber(*range.rightCondition()), 7);
}

TEST(LevelSolutionCatalogTest, SquaredDistanceNestsToTheRight)
{
    using N = NumericExpr::Kind;
    // The expected shape is (x - 1)^2 + ((y - 2)^2 + (z - 3)^2). Squaring takes one operand, held
    // on the left, so its right side is null.
    const NumericExpr sum = Catalog::squaredDistance(1, 2, 3);
    ASSERT_EQ(sum.kind(), N::add);
    EXPECT_EQ(sum.left()->kind(), N::powerOfTwo);
    EXPECT_EQ(sum.left()->right(), nullptr);
    EXPECT_EQ(sum.left()->left()->kind(), N::subtract);
    EXPECT_EQ(sum.left()->left()->left()->kind(), N::variableX);
    EXPECT_EQ(sum.left()->left()->right()->value(), 1);
    ASSERT_EQ(sum.right()->kind(), N::add);
    EXPECT_EQ(sum.right()->left()->left()->left()->kind(), N::variableY);
    EXPECT_EQ(sum.right()->right()->left()->left()->kind(), N::variableZ);
    EXPECT_EQ(sum.right()->right()->left()->right()->value(), 3);
}

TEST(LevelSolutionCatalogTest, HoldsExactlyTheCatalogueLevels)
{
    std::vector<std::string> solved;
    for (const auto& [levelID, blueprint] : Catalog::allSolutions())
        solved.push_back(levelID);
    EXPECT_EQ(solved, allLevelIDs()); // both sorted: ids sort in level order
    EXPECT_EQ(Catalog::chapterOneSolutions().size(), 16u);
    EXPECT_EQ(Catalog::chapterTwoSolutions().size(), 16u);
}

TEST(LevelSolutionCatalogTest, UnknownIdsHaveNoSolution)
{
    // Lookup needs the exact id: "ch1-l1" lacks the zero of "ch1-l01", and "ch1-l17" is one past
    // the chapter's sixteen levels.
    for (const char* id : {"ch3-l01", "", "ch1-l1", "ch1-l17"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Catalog::solutionBlueprint(id));
    }
}

// One Color block per rule, in the rule counts the levels are written with.
TEST(LevelSolutionCatalogTest, EveryRuleBecomesOneColorBlock)
{
    // These counts are written out by hand, so a solution that gains or loses a rule needs its
    // entry changed too.
    const std::map<std::string, int> ruleCounts{
        {"ch1-l01", 1}, {"ch1-l02", 1}, {"ch1-l03", 1}, {"ch1-l04", 2}, {"ch1-l05", 1}, {"ch1-l06", 2},
        {"ch1-l07", 1}, {"ch1-l08", 2}, {"ch1-l09", 1}, {"ch1-l10", 2}, {"ch1-l11", 2}, {"ch1-l12", 2},
        {"ch1-l13", 1}, {"ch1-l14", 1}, {"ch1-l15", 2}, {"ch1-l16", 1}, {"ch2-l01", 1}, {"ch2-l02", 1},
        {"ch2-l03", 3}, {"ch2-l04", 1}, {"ch2-l05", 5}, {"ch2-l06", 3}, {"ch2-l07", 3}, {"ch2-l08", 1},
        {"ch2-l09", 1}, {"ch2-l10", 1}, {"ch2-l11", 1}, {"ch2-l12", 1}, {"ch2-l13", 2}, {"ch2-l14", 1},
        {"ch2-l15", 8}, {"ch2-l16", 16},
    };
    for (const auto& [levelID, rules] : ruleCounts) {
        SCOPED_TRACE(levelID);
        const auto blueprint = Catalog::solutionBlueprint(levelID);
        ASSERT_TRUE(blueprint);
        int colorBlocks = 0;
        for (const auto& block : blueprint->blocks)
            colorBlocks += block.definitionName == "Color";
        EXPECT_EQ(colorBlocks, rules);
    }
}

TEST(LevelSolutionCatalogDeathTest, EmptyConditionListStopsTheProgram)
{
    // The call runs in a child process, so the stop does not end the test run; the text must match
    // what that process writes to its error stream.
    EXPECT_DEATH(Catalog::allOf({}), "must not be empty");
}

// A Color rule as the game evaluates it: its colour, its condition and where
// its block stands (the game takes the rules in reading order).
struct EvaluatedRule {
    BasicColor color;
    // Empty when nothing was linked into the Color block's socket; paint then hands the evaluator
    // a null pointer.
    std::optional<AnyASTNode> condition;
    Point position;
};

// Turns a blueprint into expression trees the way a workspace would be built
// from it: a node per block from its built-in definition, each connection
// placing the child's node into the parent's socket in list order. A parent
// holds a copy of its child, so a child linked before its own subtree is
// finished would be missing parts here.
std::vector<EvaluatedRule> rulesOf(const WorkspaceBlueprint& blueprint)
{
    // Static because the maps below point into its definitions and the function runs once per
    // level; the catalogue is built on the first call only.
    static const DefaultBlocks catalogue;
    std::map<std::string, const BlockDefinition*> definitionByName;
    for (const auto& [id, definition] : catalogue.definitionMap())
        definitionByName.emplace(definition.name(), &definition);

    // Keyed by block, not by name, since several blocks of one tree can share a definition.
    std::map<std::string, const BlockDefinition*> definitionOf;
    std::map<std::string, AnyASTNode> nodeOf;
    for (const auto& block : blueprint.blocks) {
        const BlockDefinition* definition = definitionByName.at(block.definitionName);
        AnyASTNode node = definition->makeASTNode();
        // A block without a value keeps the node its definition makes. Otherwise the node is
        // rebuilt around the value under the same node id; the value holds one alternative at a
        // time, so at most one of the two branches applies.
        if (const double* number = block.value ? std::get_if<double>(&*block.value) : nullptr)
            node = AnyASTNode(NumberNode{node.id(), *number});
        if (const BasicColor* color = block.value ? std::get_if<BasicColor>(&*block.value) : nullptr)
            node = AnyASTNode(ColorNode{node.id(), *color, std::nullopt});
        definitionOf.emplace(block.key, definition);
        nodeOf.insert_or_assign(block.key, node);
    }
    for (const auto& connection : blueprint.connections) {
        const Socket& socket = definitionOf.at(connection.toKey)->inputSockets().at(
            static_cast<std::size_t>(connection.toInputIndex));
        // withInput yields a new node and leaves the stored one as it was, so the result has to be
        // put back under the parent's key for later connections to see it. The check is an EXPECT
        // because ASSERT macros cannot be used in a function that returns a value.
        auto parent = nodeOf.at(connection.toKey)
                          .withInput(socket.position, connection.toInputIndex, nodeOf.at(connection.fromKey));
        EXPECT_TRUE(parent) << connection.fromKey << " -> " << connection.toKey;
        if (parent)
            nodeOf.insert_or_assign(connection.toKey, *parent);
    }

    // Rules are read only after all connections are replayed, because each Color node then holds
    // its complete condition tree.
    std::vector<EvaluatedRule> rules;
    for (const auto& block : blueprint.blocks)
        if (const ColorNode* colorNode = nodeOf.at(block.key).asColor())
            rules.push_back({colorNode->selectedColor, colorNode->content, block.position});
    // Rows come first, then columns. The y values are compared exactly, so a Color at y 194
    // precedes one at 194.001 whatever their x values are.
    std::stable_sort(rules.begin(), rules.end(), [](const EvaluatedRule& a, const EvaluatedRule& b) {
        return a.position.y != b.position.y ? a.position.y < b.position.y : a.position.x < b.position.x;
    });
    return rules;
}

// Every cell of the level's layers takes the colour of the first rule that holds there.
ColorGrid paint(const std::vector<EvaluatedRule>& rules, bool is3D)
{
    ColorGrid grid = ColorGridHelper::emptyGrid();
    // A flat level is painted on layer 0 only; its other layers keep the empty grid's value.
    const int layers = is3D ? 16 : 1;
    for (int z = 0; z < layers; ++z)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                for (const EvaluatedRule& rule : rules)
                    if (ASTBooleanEvaluator::evaluate(rule.condition ? &*rule.condition : nullptr, x, y, z, {})) {
                        grid[z][y][x] = rule.color;
                        // Leaves only the loop over the rules, so a later rule cannot paint over
                        // the first that holds.
                        break;
                    }
    return grid;
}

// The parameter is a level id.
class ReferenceSolutionTest : public testing::TestWithParam<std::string> {};

TEST_P(ReferenceSolutionTest, PaintsTheTargetPicture)
{
    const auto level = GameLevel::lookup(GetParam());
    const auto blueprint = Catalog::solutionBlueprint(GetParam());
    ASSERT_TRUE(level && blueprint);
    const ColorGrid painted = paint(rulesOf(*blueprint), level->is3D);
    // All 16 layers are compared even for a flat level, so layers 1 to 15 of its target must equal
    // the empty grid. ASSERT stops at the first wrong cell instead of reporting up to 4096 of
    // them.
    for (int z = 0; z < 16; ++z)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(painted[z][y][x], level->targetGrid[z][y][x])
                    << "cell x " << x << ", y " << y << ", z " << z;
}

// A hint leads the player towards the reference solution, so every block it
// uses must be in the palette the level offers once it is open: after every
// level before it has been solved.
TEST_P(ReferenceSolutionTest, UsesOnlyBlocksItsPaletteOffers)
{
    // Stays empty for the first level, whose palette must therefore suffice with nothing solved.
    std::set<std::string> solvedBefore;
    for (const GameLevel& level : GameLevel::allLevels()) {
        if (level.id == GetParam())
            break;
        solvedBefore.insert(level.id);
    }
    const std::set<std::string> palette = levelPalette(GetParam(), solvedBefore);
    const auto blueprint = Catalog::solutionBlueprint(GetParam());
    ASSERT_TRUE(blueprint);
    for (const auto& block : blueprint->blocks)
        EXPECT_TRUE(palette.contains(block.definitionName)) << block.definitionName << " is not in the palette";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, ReferenceSolutionTest, testing::ValuesIn(allLevelIDs()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // Test names may not contain a hyphen, so "ch2-l16" becomes "ch2l16".
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace
} // namespace quorvane
