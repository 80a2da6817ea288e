// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/solutions/LevelSolutionCatalog.h"

#include "game/levels/GameLevel.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Catalog = LevelSolutionCatalog;
using Kind = BooleanExpr::Kind;

BooleanExpr xEquals(double value)
{
    return BooleanExpr::equals(NumericExpr::variableX(), NumericExpr::number(value));
}

double rightNumber(const BooleanExpr& comparison)
{
    return comparison.rightTerm()->value();
}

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
    std::vector<std::string> levels;
    for (const GameLevel& level : GameLevel::allLevels())
        levels.push_back(level.id);
    EXPECT_EQ(solved, levels); // both sorted: ids sort in level order
    EXPECT_EQ(Catalog::chapterOneSolutions().size(), 16u);
    EXPECT_EQ(Catalog::chapterTwoSolutions().size(), 16u);
}

TEST(LevelSolutionCatalogTest, UnknownIdsHaveNoSolution)
{
    for (const char* id : {"ch3-l01", "", "ch1-l1", "ch1-l17"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Catalog::solutionBlueprint(id));
    }
}

// One Color block per rule, in the rule counts the levels are written with.
TEST(LevelSolutionCatalogTest, EveryRuleBecomesOneColorBlock)
{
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
    EXPECT_DEATH(Catalog::allOf({}), "must not be empty");
}

} // namespace
} // namespace quorvane
