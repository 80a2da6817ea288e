// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/RulePaintCache.h"

#include "core/expression/ExpressionTreeBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace quorvane {
namespace {

using namespace quorvane::testing;
using Bo = BooleanOperator;
using Cells = std::vector<std::optional<BasicColor>>;

constexpr auto red = BasicColor::red;
constexpr auto blue = BasicColor::blue;
constexpr std::nullopt_t none = std::nullopt;

// Four cells in a row, x = 0..3; two rules over numbers kept in a table:
// red where x < low, blue where x >= high.
struct Row {
    // The identities come first because members are initialised in declaration order and the table
    // and both conditions below use them.
    Uuid low = Uuid::random();
    Uuid high = Uuid::random();
    // Each number exists twice under one identity: here, where the resolver finds it, and as a
    // copy inside its condition. The table's version counts while it is present.
    std::unordered_map<Uuid, AnyASTNode> table{{low, number(1, low)}, {high, number(2, high)}};
    AnyASTNode below = condition(Bo::lessThan, variable("x"), number(1, low));
    AnyASTNode above = condition(Bo::greaterThanOrEqual, variable("x"), number(2, high));
    // The rules hold addresses of this object's own members. Assigning a new tree to below is seen
    // through the same pointer, but a copied Row would still point into the one it came from.
    std::vector<ConditionProgram::Rule> rules{{red, &below}, {blue, &above}};
    ConditionProgram::Grid grid{4, 1, 1};

    // Assigning over an existing entry keeps its address, so the pointer the resolver returns is
    // the same before and after an edit.
    void set(const Uuid& id, double value) { table.insert_or_assign(id, number(value, id)); }

    NodeResolver resolver() const
    {
        // The lambda captures this, so the Row must outlive the resolver.
        return [this](const Uuid& id) -> const AnyASTNode* {
            const auto found = table.find(id);
            return found == table.end() ? nullptr : &found->second;
        };
    }
};

struct Step {
    const char* name;
    std::function<void(Row&)> change;
    Cells painted;
    std::size_t compiled;
};

// Picture after picture, only the conditions whose walk now meets another
// node are compiled again, and every picture is the one the rules give.
TEST(RulePaintCacheTest, CompilesOnlyTheConditionsAnEditReached)
{
    // Changes add up from step to step, and each count is relative to the picture before. With low
    // at 1 and high set to 3, x = 0 is red, x = 3 is blue and the two between stay empty. The new
    // red condition carries a 1, but the table still says 2, so two cells stay red. Where both
    // rules share a condition the first one wins, and the other grid then costs one compilation,
    // not two.
    const std::vector<Step> steps{
        {"first picture", [](Row&) {}, {red, none, blue, blue}, 2},
        {"nothing changed", [](Row&) {}, {red, none, blue, blue}, 0},
        {"the high number set to 3", [](Row& row) { row.set(row.high, 3); }, {red, none, none, blue}, 1},
        {"the low number set to 2", [](Row& row) { row.set(row.low, 2); }, {red, red, none, blue}, 1},
        {"an equal number in a new record", [](Row& row) { row.set(row.low, 2); }, {red, red, none, blue}, 1},
        {"the high number gone: the stored copy, 2, counts",
         [](Row& row) { row.table.erase(row.high); }, {red, red, blue, blue}, 1},
        {"the rules read the other way round", [](Row& row) { std::swap(row.rules[0], row.rules[1]); },
         {red, red, blue, blue}, 0},
        {"and back", [](Row& row) { std::swap(row.rules[0], row.rules[1]); }, {red, red, blue, blue}, 0},
        {"a new condition in the red rule",
         [](Row& row) { row.below = condition(Bo::lessThan, variable("x"), number(1, row.low)); },
         {red, red, blue, blue}, 1},
        {"the red rule's slot emptied", [](Row& row) { row.rules[0].condition = nullptr; },
         {none, none, blue, blue}, 0},
        {"both rules on one condition", [](Row& row) { row.rules = {{red, &row.above}, {blue, &row.above}}; },
         {none, none, red, red}, 0},
        {"another grid", [](Row& row) { row.grid = {2, 2, 1}; }, {none, none, none, none}, 1},
    };
    Row row;
    RulePaintCache cache;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(row);
        // No rule paints lime, so a cell the cache failed to write, even one that should become
        // empty, shows up as a difference.
        Cells cells(row.grid.cellCount(), BasicColor::lime);
        // A failed paint ends the test, because later counts depend on what this one kept.
        ASSERT_TRUE(cache.paint(row.rules, row.resolver(), row.grid, cells));
        EXPECT_EQ(cells, step.painted);
        EXPECT_EQ(cache.compiledLastTime(), step.compiled);
    }
}

// A picture that does not compile leaves the cells alone and what is kept
// as it was; a span of another size is refused.
TEST(RulePaintCacheTest, WhatDoesNotCompileChangesNothing)
{
    Row row;
    RulePaintCache cache;
    Cells cells(4);
    ASSERT_TRUE(cache.paint(row.rules, row.resolver(), row.grid, cells));

    // 60 entries give a walk of about 2^60 nodes, so compiling has to give up instead of finishing
    // it. The entries get fresh identities and leave the row's own two numbers alone.
    const SharedChildren huge = sharedChildren(60);
    for (const AnyASTNode& entry : huge.entries)
        row.table.insert_or_assign(entry.id(), entry);
    const AnyASTNode hostile = condition(Bo::lessThan, variable("x"), huge.head);
    // The first rule is still the valid one, so the refusal must cover the whole picture and not
    // paint the red cells.
    const std::vector<ConditionProgram::Rule> withHostile{row.rules[0], {blue, &hostile}};
    Cells untouched(4, BasicColor::lime);
    EXPECT_FALSE(cache.paint(withHostile, row.resolver(), row.grid, untouched));
    EXPECT_EQ(untouched, Cells(4, BasicColor::lime));

    ASSERT_TRUE(cache.paint(row.rules, row.resolver(), row.grid, cells));
    EXPECT_EQ(cells, (Cells{red, none, blue, blue}));
    // Zero shows that both conditions kept from the first picture survived the refused one.
    EXPECT_EQ(cache.compiledLastTime(), 0u);

    // The grid has four cells. A wrong span size throws, unlike a condition that does not compile,
    // which returns false.
    Cells tooShort(3);
    EXPECT_THROW(cache.paint(row.rules, row.resolver(), row.grid, tooShort), std::invalid_argument);
}

} // namespace
} // namespace quorvane
