// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/solutions/LevelSolutionCatalog.h"

#include "game/ContentTable.h"
#include "game/levels/HelixSteps.h"
#include "game/solutions/WorkspaceBlueprintBuilder.h"

#include <utility>

namespace quorvane {
namespace {

using RuleList = std::vector<ColorRule>;
using RuleTable = std::map<std::string, RuleList>;

// Shorthand for writing the rule tables; each makes exactly one node, so the
// trees below keep the shape in which they are written.
NumericExpr term(NumericExpr expr) { return expr; }
// Also takes the integer literals in the tables: in eq(x, 0) the 0 is an int and converts to
// double on its way into a number node.
NumericExpr term(double value) { return NumericExpr::number(value); }

// The helpers take these by value, so each use copies the constant and it can appear in any number
// of rules.
const NumericExpr x = NumericExpr::variableX();
const NumericExpr y = NumericExpr::variableY();
const NumericExpr z = NumericExpr::variableZ();

// L and R are deduced separately, so either side may be an expression or a plain number: plus(x,
// y) and minus(x, 7.5) both work. The term() overloads turn each side into a NumericExpr.
template <class L, class R> NumericExpr plus(L l, R r) { return NumericExpr::add(term(l), term(r)); }
template <class L, class R> NumericExpr minus(L l, R r) { return NumericExpr::subtract(term(l), term(r)); }
template <class L, class R> NumericExpr mod(L l, R r) { return NumericExpr::modulo(term(l), term(r)); }
NumericExpr squared(NumericExpr operand) { return NumericExpr::powerOfTwo(std::move(operand)); }

template <class L, class R> BooleanExpr eq(L l, R r) { return BooleanExpr::equals(term(l), term(r)); }
template <class L, class R> BooleanExpr lt(L l, R r) { return BooleanExpr::lessThan(term(l), term(r)); }
template <class L, class R> BooleanExpr le(L l, R r) { return BooleanExpr::lessThanOrEqual(term(l), term(r)); }
template <class L, class R> BooleanExpr ge(L l, R r) { return BooleanExpr::greaterThanOrEqual(term(l), term(r)); }

// These three forward to the public builders, so the tables and outside callers get trees of the
// same shape.
BooleanExpr allOf(std::vector<BooleanExpr> conditions) { return LevelSolutionCatalog::allOf(std::move(conditions)); }
BooleanExpr anyOf(std::vector<BooleanExpr> conditions) { return LevelSolutionCatalog::anyOf(std::move(conditions)); }
BooleanExpr inRange(const NumericExpr& t, double low, double high) { return LevelSolutionCatalog::inRange(t, low, high); }

// A voxel box, its axes in x, y, z order.
BooleanExpr box(double x0, double x1, double y0, double y1, double z0, double z1)
{
    // Both bounds of each axis are inclusive: box(4, 11, 4, 11, 4, 11) covers 8 whole-number
    // positions per axis, 512 cells in all. The tree is ((x range and y range) and z range).
    return allOf({inRange(x, x0, x1), inRange(y, y0, y1), inRange(z, z0, z1)});
}

BooleanExpr ballAround(double cx, double cy, double cz, double squaredRadius)
{
    // Compares squares, so the tree needs no root, and a cell exactly on the radius counts as
    // inside. With centre 7.5 on each axis and 23.04 (radius 4.8), cell (7, 7, 12) gives 0.25 +
    // 0.25 + 20.25 = 20.75 and is in, while (7, 7, 13) gives 30.75 and is out.
    return le(LevelSolutionCatalog::squaredDistance(cx, cy, cz), squaredRadius);
}

constexpr BasicColor blue = BasicColor::blue;

// Builds a keyed rule table from level-ordered entries.
RuleTable keyed(std::vector<std::pair<std::string, RuleList>> entries)
{
    // The map sorts by level ID whatever the order of the entries, but each rule list keeps its
    // written order, which decides the colour where rules overlap.
    RuleTable table;
    // The entries were taken by value, so their IDs and rule lists can be moved out; they are not
    // read again.
    for (auto& [levelID, rules] : entries)
        ContentTable::insertUnique(table, std::move(levelID), std::move(rules));
    return table;
}

// Converts a whole chapter in one builder call, then files the results under their level IDs in
// the table type that the public lookups use.
LevelSolutionCatalog::BlueprintTable blueprintsOf(const RuleTable& rules)
{
    LevelSolutionCatalog::BlueprintTable blueprints;
    for (auto& [levelID, blueprint] : WorkspaceBlueprintBuilder::buildWorkspaceBlueprint(rules))
        ContentTable::insertUnique(blueprints, std::move(levelID), std::move(blueprint));
    return blueprints;
}

// Where rules of different colours overlap, their order matters: in ch1-l04 cell (8, 8) meets both
// conditions and turns lime. In ch1-l06 it does not, since x = y makes x + y even and so never 15
// on whole-number cells.
RuleTable chapterOneRules()
{
    // Two differences stand in for an absolute value in ch1-l15: x - y <= 2 together with y - x <=
    // 2 means the coordinates differ by at most 2. The disc of ch1-l16 has radius 5.6, squared
    // 31.36: cell (7, 13) gives 0.25 + 30.25 = 30.5 and is in, (9, 13) gives 32.5 and is out.
    return keyed({
        {"ch1-l01", {{blue, allOf({eq(x, 0), eq(y, 0)})}}},
        {"ch1-l02", {{blue, eq(x, y)}}},
        {"ch1-l03", {{blue, le(y, x)}}},
        {"ch1-l04", {{BasicColor::lime, eq(y, 8)}, {BasicColor::red, eq(x, 8)}}},
        {"ch1-l05", {{blue, eq(plus(x, y), 15)}}},
        {"ch1-l06", {{BasicColor::yellow, eq(x, y)}, {BasicColor::teal, eq(plus(x, y), 15)}}},
        {"ch1-l07", {{blue, lt(x, 8)}}},
        {"ch1-l08", {{BasicColor::red, eq(mod(plus(x, y), 2), 0)}, {BasicColor::lime, eq(mod(plus(x, y), 2), 1)}}},
        {"ch1-l09", {{blue, anyOf({eq(x, 0), eq(y, 15)})}}},
        {"ch1-l10", {{blue, allOf({lt(x, 10), lt(y, 4)})}, {blue, allOf({lt(x, 6), lt(y, 9)})}}},
        {"ch1-l11",
         {{blue, allOf({ge(x, 3), le(x, 7), ge(y, 3), le(y, 11)})},
          {blue, allOf({ge(x, 8), le(x, 12), ge(y, 5), le(y, 13)})}}},
        {"ch1-l12",
         {{blue, allOf({ge(x, 4), le(x, 11), ge(y, 8), le(y, 13)})},
          {blue, allOf({ge(x, 6), le(x, 9), ge(y, 3), le(y, 7)})}}},
        {"ch1-l13",
         {{blue, anyOf({allOf({ge(x, 2), lt(x, 14), lt(y, 2)}), allOf({lt(x, 4), ge(y, 4), lt(y, 14)}),
                        allOf({ge(x, 12), ge(y, 4), lt(y, 14)}), allOf({ge(x, 4), lt(x, 12), ge(y, 12)})})}}},
        {"ch1-l14",
         {{blue, allOf({ge(x, 2), le(x, 13), ge(y, 2), le(y, 13),
                        anyOf({eq(x, 2), eq(x, 13), eq(y, 2), eq(y, 13)})})}}},
        // Orange lies inside white, so it must come first.
        {"ch1-l15",
         {{BasicColor::orange,
           allOf({ge(plus(x, y), 14), le(plus(x, y), 18), le(minus(x, y), 2), le(minus(y, x), 2)})},
          {BasicColor::white,
           allOf({ge(plus(x, y), 10), le(plus(x, y), 22), le(minus(x, y), 6), le(minus(y, x), 6)})}}},
        {"ch1-l16",
         {{BasicColor::green, le(plus(squared(minus(x, 7.5)), squared(minus(y, 7.5))), 31.36)}}},
    });
}

// Step 0 fills rows 0 to 1 with x and z from 0 to 15; step 7 fills rows 14 to 15 with x and z from
// 7 to 8. The steps share no row, so their order does not affect the colours.
RuleList pyramidRules()
{
    // One step per two rows, each a cell narrower on every side.
    constexpr BasicColor stepColors[] = {BasicColor::red,  BasicColor::orange, BasicColor::yellow, BasicColor::green,
                                         BasicColor::lime, BasicColor::coral,  BasicColor::teal,   BasicColor::cyan};
    RuleList rules;
    // The bound must match the length of stepColors, which is indexed by k. A ninth step would
    // also be empty, as its range would run from 8 down to 7.
    for (int k = 0; k < 8; ++k)
        rules.push_back({stepColors[k], allOf({inRange(y, 2 * k, 2 * k + 1), inRange(x, k, 15 - k),
                                               inRange(z, k, 15 - k)})});
    return rules;
}

// Turns each entry of helixSteps into one rule: a single x, z column, limited to the rows from
// firstRow to lastRow inclusive. A change to that shared list therefore changes this solution too.
RuleList helixRules()
{
    RuleList rules;
    for (const HelixStep& step : helixSteps)
        rules.push_back({step.color, allOf({eq(x, step.x), eq(z, step.z), inRange(y, step.firstRow, step.lastRow)})});
    return rules;
}

// An axis left out of a condition is unrestricted: ch2-l01 fixes x and z only, giving a full
// column along y. In ch2-l13 cell (7, 8, 8) has squared distance 9 from the yellow centre and 4
// from the blue one, both within 10.24, so rule order makes it yellow.
RuleTable chapterTwoRules()
{
    constexpr BasicColor purple = BasicColor::purple;
    constexpr BasicColor green = BasicColor::green;
    return keyed({
        {"ch2-l01", {{BasicColor::teal, allOf({eq(x, 8), eq(z, 8)})}}},
        {"ch2-l02", {{BasicColor::orange, allOf({eq(x, y), eq(y, z)})}}},
        // The three lines meet at the centre, which goes to the first rule.
        {"ch2-l03",
         {{blue, allOf({eq(x, 8), eq(y, 8)})},
          {green, allOf({eq(x, 8), eq(z, 8)})},
          {BasicColor::red, allOf({eq(y, 8), eq(z, 8)})}}},
        {"ch2-l04", {{BasicColor::red, box(4, 11, 4, 11, 4, 11)}}},
        {"ch2-l05",
         {{purple, box(2, 13, 8, 9, 2, 13)},
          {purple, box(3, 4, 2, 7, 3, 4)},
          {purple, box(11, 12, 2, 7, 3, 4)},
          {purple, box(3, 4, 2, 7, 11, 12)},
          {purple, box(11, 12, 2, 7, 11, 12)}}},
        {"ch2-l06",
         {{green, box(7, 8, 4, 12, 3, 12)}, {green, box(6, 9, 2, 4, 2, 13)}, {green, box(6, 9, 12, 13, 5, 10)}}},
        {"ch2-l07",
         {{blue, box(3, 12, 4, 13, 7, 8)}, {blue, box(2, 13, 2, 3, 6, 9)}, {blue, box(2, 3, 4, 13, 6, 9)}}},
        {"ch2-l08",
         {{BasicColor::brown, allOf({anyOf({eq(x, 2), eq(x, 13)}), anyOf({eq(z, 2), eq(z, 13)}), inRange(y, 1, 14)})}}},
        // No y = 12 term: the box is open at the top.
        {"ch2-l09",
         {{BasicColor::cyan, allOf({inRange(x, 3, 12), inRange(y, 3, 12), inRange(z, 3, 12),
                                    anyOf({eq(x, 3), eq(x, 12), eq(y, 3), eq(z, 3), eq(z, 12)})})}}},
        {"ch2-l10",
         {{BasicColor::indigo,
           allOf({inRange(x, 2, 13), inRange(y, 2, 13), anyOf({eq(x, 2), eq(x, 13), eq(y, 2), eq(y, 13)})})}}},
        {"ch2-l11", {{BasicColor::orange, allOf({le(x, z), le(y, z)})}}},
        {"ch2-l12", {{BasicColor::coral, ballAround(7.5, 7.5, 7.5, 23.04)}}},
        // Yellow first: it wins where the two balls overlap.
        {"ch2-l13", {{BasicColor::yellow, ballAround(10, 8, 8, 10.24)}, {blue, ballAround(5, 8, 8, 10.24)}}},
        {"ch2-l14", {{BasicColor::cyan, eq(mod(plus(plus(x, y), z), 2), 0)}}},
        {"ch2-l15", pyramidRules()},
        {"ch2-l16", helixRules()},
    });
}

// Nests to the left: conditions a, b, c become join(join(a, b), c), so n conditions add n - 1 join
// nodes. A single condition comes back unchanged, with no join around it.
BooleanExpr foldLeft(std::vector<BooleanExpr> conditions, BooleanExpr (*join)(BooleanExpr, BooleanExpr))
{
    // Must come before front(), which is undefined on an empty vector.
    if (conditions.empty())
        ContentTable::stop("A solution condition list must not be empty");
    // Element 0 is moved out here, so the loop starts at 1.
    BooleanExpr folded = std::move(conditions.front());
    for (std::size_t i = 1; i < conditions.size(); ++i)
        folded = join(std::move(folded), std::move(conditions[i]));
    return folded;
}

} // namespace

BooleanExpr LevelSolutionCatalog::allOf(std::vector<BooleanExpr> conditions)
{
    return foldLeft(std::move(conditions), &BooleanExpr::and_);
}

BooleanExpr LevelSolutionCatalog::anyOf(std::vector<BooleanExpr> conditions)
{
    return foldLeft(std::move(conditions), &BooleanExpr::or_);
}

// Both ends are inclusive, and low above high gives a condition that no number meets. The term is
// copied into both comparisons; moving it into the first would leave the second with a moved-from
// operand.
BooleanExpr LevelSolutionCatalog::inRange(NumericExpr term, double low, double high)
{
    return allOf({BooleanExpr::greaterThanOrEqual(term, NumericExpr::number(low)),
                  BooleanExpr::lessThanOrEqual(term, NumericExpr::number(high))});
}

// The sum nests to the right, as x part + (y part + z part). Regrouping it would keep the value
// but change the block tree built from it.
NumericExpr LevelSolutionCatalog::squaredDistance(double cx, double cy, double cz)
{
    return plus(squared(minus(x, cx)), plus(squared(minus(y, cy)), squared(minus(z, cz))));
}

// The table is built on the first call and kept until the program ends, so callers may hold the
// reference. Initialisation of a local static is thread-safe.
const LevelSolutionCatalog::BlueprintTable& LevelSolutionCatalog::chapterOneSolutions()
{
    static const BlueprintTable table = blueprintsOf(chapterOneRules());
    return table;
}

const LevelSolutionCatalog::BlueprintTable& LevelSolutionCatalog::chapterTwoSolutions()
{
    static const BlueprintTable table = blueprintsOf(chapterTwoRules());
    return table;
}

// Holds its own copies of the blueprints, separate from the two chapter tables; the first call
// builds those as well if they do not exist yet.
const LevelSolutionCatalog::BlueprintTable& LevelSolutionCatalog::allSolutions()
{
    static const BlueprintTable table = [] {
        // A copy, not a reference, so that merging leaves the chapter one table unchanged. If both
        // chapters used the same ID, the chapter two entry would replace the other.
        BlueprintTable all = chapterOneSolutions();
        for (const auto& [levelID, blueprint] : chapterTwoSolutions())
            all.insert_or_assign(levelID, blueprint);
        return all;
    }();
    return table;
}

// An unknown ID yields nullopt. A known one yields a copy, which the caller can change without
// touching the shared table.
std::optional<WorkspaceBlueprint> LevelSolutionCatalog::solutionBlueprint(std::string_view levelID)
{
    const auto& table = allSolutions();
    const auto found = table.find(levelID);
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

} // namespace quorvane
