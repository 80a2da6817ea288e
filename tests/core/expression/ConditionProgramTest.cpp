// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/ConditionProgram.h"

#include "core/expression/ExpressionTreeBuilders.h"
#include "core/expression/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using namespace quorvane::testing;
using Bo = BooleanOperator;
using Cells = std::vector<std::optional<BasicColor>>;
using Grid = ConditionProgram::Grid;

// The picture as the per-point evaluator paints it, cell by cell: the
// reference the compiled program must match exactly.
Cells paintPerPoint(std::span<const ConditionProgram::Rule> rules, const NodeResolver& resolver, Grid grid)
{
    Cells cells(grid.cellCount());
    std::size_t cell = 0;
    for (int z = 0; z < grid.layers; ++z)
        for (int y = 0; y < grid.rows; ++y)
            for (int x = 0; x < grid.columns; ++x, ++cell)
                for (const ConditionProgram::Rule& rule : rules)
                    if (ASTBooleanEvaluator::evaluate(rule.condition, x, y, z, resolver)) {
                        cells[cell] = rule.color;
                        break;
                    }
    return cells;
}

// Painted twice: a run must leave nothing behind that the next one reads.
// Nothing when the rules do not compile.
std::optional<Cells> paintCompiled(std::span<const ConditionProgram::Rule> rules, const NodeResolver& resolver,
                                   Grid grid)
{
    std::optional<ConditionProgram> program = ConditionProgram::compile(rules, resolver, grid);
    if (!program)
        return std::nullopt;
    Cells cells(grid.cellCount());
    program->paint(cells);
    program->paint(cells);
    return cells;
}

// "x 3, y 0, z 1" for the cell's index.
std::string pointOf(std::size_t cell, Grid grid)
{
    const auto columns = static_cast<std::size_t>(grid.columns);
    const auto rows = static_cast<std::size_t>(grid.rows);
    return "x " + std::to_string(cell % columns) + ", y " + std::to_string(cell / columns % rows) + ", z "
        + std::to_string(cell / (columns * rows));
}

// Random node tables and conditions as damaged and unfinished as the game
// can meet them: empty slots everywhere, children stored in their parents
// that the table holds in another version (often of another kind), tables
// whose nodes name their own ancestors, entries filed under another node's
// identity, envelopes whose operator disagrees with the record, and every
// domain edge of the arithmetic (zero divisors, logarithms and roots of
// non-positive values, NaN and infinities).
class RandomConditions {
public:
    explicit RandomConditions(std::uint64_t seed)
        : random_(seed)
    {
    }

    struct Case {
        NodeTable table;
        std::vector<AnyASTNode> conditions; // the rules' conditions, as stored in their Color nodes
        std::vector<ConditionProgram::Rule> rules;
        Grid grid;
    };

    std::unique_ptr<Case> next()
    {
        auto drawn = std::make_unique<Case>();
        // Each case leans its own way, from nearly finished trees to
        // tangles of empty junctions that name each other.
        pooledChance_ = oneOf({0.1, 0.3, 0.6});
        emptyChance_ = oneOf({0.02, 0.1, 0.3});
        junctionChance_ = oneOf({0.3, 0.45, 0.8});
        misfitChance_ = oneOf({0.0, 0.03, 0.1});
        pool_.clear();
        const int poolSize = pick(2, 6);
        for (int i = 0; i < poolSize; ++i)
            pool_.push_back(Uuid::random(random_));

        const int ruleCount = pick(1, 3);
        drawn->conditions.reserve(static_cast<std::size_t>(ruleCount));
        std::vector<bool> emptySlot;
        for (int i = 0; i < ruleCount; ++i) {
            drawn->conditions.push_back(conditionNode(3));
            emptySlot.push_back(chance(0.05));
        }
        for (const Uuid& id : pool_)
            if (chance(0.7))
                drawn->table.put(chance(0.5) ? conditionNode(2, id) : numericNode(2, id));
        // Damaged entries, now and then chained: resolving an entry's own
        // identity again leads to yet another node.
        for (int damaged = chance(0.3) ? pick(1, 3) : 0; damaged > 0; --damaged) {
            const Uuid otherId = pooledIdentity();
            drawn->table.putUnder(pooledIdentity(), chance(0.5) ? conditionNode(2, otherId) : numericNode(2, otherId));
        }

        for (std::size_t i = 0; i < drawn->conditions.size(); ++i)
            drawn->rules.push_back({allBasicColors[static_cast<std::size_t>(pick(0, 15))],
                                    emptySlot[i] ? nullptr : &drawn->conditions[i]});
        drawn->grid = grids_[static_cast<std::size_t>(pick(0, static_cast<int>(grids_.size()) - 1))];
        return drawn;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    double oneOf(std::initializer_list<double> values)
    {
        return values.begin()[pick(0, static_cast<int>(values.size()) - 1)];
    }

    Uuid pooledIdentity() { return pool_[static_cast<std::size_t>(pick(0, static_cast<int>(pool_.size()) - 1))]; }

    // A pooled identity (so the table may hold another version of the node,
    // or an ancestor of it), or a fresh one.
    Uuid identity() { return chance(pooledChance_) ? pooledIdentity() : Uuid::random(random_); }

    Child slot(AnyASTNode (RandomConditions::*make)(int, std::optional<Uuid>), int depth)
    {
        if (chance(emptyChance_))
            return std::nullopt;
        return (this->*make)(depth, std::nullopt);
    }
    Child numberSlot(int depth) { return slot(&RandomConditions::numericNode, depth); }
    Child conditionSlot(int depth) { return slot(&RandomConditions::conditionNode, depth); }

    double leafValue()
    {
        static constexpr std::array<double, 16> edges{
            0.0, -0.0, 1.0, -1.0, 2.0, 3.0, 0.5, 7.5, 8.0, 15.0, 1e-10, 0.1,
            std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(), 3.0000000001};
        if (chance(0.5))
            return edges[static_cast<std::size_t>(pick(0, 15))];
        if (chance(0.5))
            return pick(-16, 16);
        return std::uniform_real_distribution<double>(-20.0, 20.0)(random_);
    }

    AnyASTNode leaf(Uuid id)
    {
        static const std::array<std::string, 3> coordinates{"x", "y", "z"};
        static const std::array<std::string, 3> strangers{"w", "X", ""};
        // Mostly coordinates, so that most trees depend on the point.
        const int draw = pick(0, 9);
        if (draw < 6)
            return variable(chance(misfitChance_) ? strangers[static_cast<std::size_t>(pick(0, 2))]
                                         : coordinates[static_cast<std::size_t>(pick(0, 2))],
                            id);
        if (draw == 6)
            return constant(chance(0.5) ? MathConstant::pi : MathConstant::e, id);
        return number(leafValue(), id);
    }

    AnyASTNode numericNode(int depth, std::optional<Uuid> forcedId = std::nullopt)
    {
        const Uuid id = forcedId ? *forcedId : identity();
        if (depth <= 0 || chance(0.4))
            return leaf(id);
        const int below = depth - 1;
        switch (pick(0, 9)) {
        case 0:
        case 1:
            return maybeMislabelled(
                arithmetic(static_cast<ArithmeticOperator>(pick(0, 4)), numberSlot(below), numberSlot(below), id));
        case 2:
        case 3: {
            std::vector<AnyASTNode> arguments;
            for (int count = chance(0.1) ? 0 : pick(1, 3); count > 0; --count)
                arguments.push_back(numericNode(below));
            return maybeMislabelled(function(static_cast<MathFunction>(pick(0, 7)), std::move(arguments), id));
        }
        case 4:
            return fraction(numberSlot(below), numberSlot(below), id);
        case 5: {
            const std::optional<std::int64_t> fixedExponent =
                chance(0.5) ? std::optional<std::int64_t>(pick(-2, 3)) : std::nullopt;
            return power(numberSlot(below), numberSlot(below), fixedExponent, id);
        }
        case 6: {
            static constexpr std::array<std::int64_t, 5> degrees{0, 2, 3, 4, -2};
            const std::optional<std::int64_t> fixedDegree =
                chance(0.5) ? std::optional(degrees[static_cast<std::size_t>(pick(0, 4))]) : std::nullopt;
            return root(numberSlot(below), chance(0.5) ? numberSlot(below) : std::nullopt, fixedDegree, id);
        }
        case 7:
            return grouping(numberSlot(below), id);
        case 8:
            if (chance(misfitChance_ * 5))
                return chance(0.5) ? conditionNode(below, id) : color(BasicColor::red, conditionSlot(below), id);
            return arithmetic(ArithmeticOperator::add, numberSlot(below), numberSlot(below), id);
        default:
            return leaf(id);
        }
    }

    AnyASTNode conditionNode(int depth, std::optional<Uuid> forcedId = std::nullopt)
    {
        const Uuid id = forcedId ? *forcedId : identity();
        const int below = std::max(depth - 1, 0);
        if (depth > 0 && chance(junctionChance_)) {
            const Bo junction = chance(0.5) ? Bo::and_ : Bo::or_;
            return maybeMislabelled(condition(junction, conditionSlot(below), conditionSlot(below), id));
        }
        if (chance(misfitChance_))
            return numericNode(below, id);
        // Half the comparisons put a threshold within the grid on the right,
        // so that the picture splits somewhere.
        const Child right = chance(0.5) ? Child(number(pick(0, 30) / 2.0, identity())) : numberSlot(below);
        return maybeMislabelled(condition(static_cast<Bo>(pick(0, 4)), numberSlot(below), right, id));
    }

    // Now and then the node as read from a file whose envelope names another
    // operator or function than its record (a tree holding a value that JSON
    // cannot carry is left as it is).
    AnyASTNode maybeMislabelled(AnyASTNode node)
    {
        if (!chance(0.03))
            return node;
        std::string payload;
        switch (node.nodeType().kind()) {
        case NodeType::Kind::arithmeticOperator:
            payload = std::string(rawValue(static_cast<ArithmeticOperator>(pick(0, 4))));
            break;
        case NodeType::Kind::booleanOperator:
            payload = std::string(rawValue(static_cast<Bo>(pick(0, 6))));
            break;
        case NodeType::Kind::function:
            payload = std::string(rawValue(static_cast<MathFunction>(pick(0, 7))));
            break;
        default:
            return node;
        }
        try {
            return withEnvelopePayload(node, payload);
        } catch (const std::exception&) {
            return node;
        }
    }

    std::mt19937_64 random_;
    std::vector<Uuid> pool_;
    double pooledChance_ = 0.0;
    double emptyChance_ = 0.0;
    double junctionChance_ = 0.0;
    double misfitChance_ = 0.0; // a node of the wrong sort in a slot, a name that is no coordinate
    // Flat and solid pictures, and shapes whose extents all differ, so that
    // a lane laid out along the wrong axis shows.
    const std::vector<Grid> grids_{{16, 16, 1}, {16, 1, 16}, {1, 16, 16}, {5, 3, 7}, {16, 2, 3},
                                   {3, 16, 2}, {2, 3, 16}, {7, 1, 1}, {1, 1, 1}, {4, 6, 5}};
};

TEST(ConditionProgramTest, RandomTreesPaintAsThePerPointEvaluatorDoes)
{
    constexpr std::uint64_t seed = 0x5EED'0F'C0DE;
    constexpr int caseCount = 20'000;
    std::cout << "[ seed     ] " << seed << std::endl;
    RecordProperty("seed", std::to_string(seed));

    RandomConditions random(seed);
    int paintingSomething = 0;
    int paintingPartly = 0;
    for (int i = 0; i < caseCount; ++i) {
        const std::unique_ptr<RandomConditions::Case> drawn = random.next();
        const NodeResolver resolver = drawn->table.resolver();
        const Cells expected = paintPerPoint(drawn->rules, resolver, drawn->grid);
        const std::optional<Cells> painted = paintCompiled(drawn->rules, resolver, drawn->grid);
        ASSERT_TRUE(painted) << "seed " << seed << ", case " << i;
        for (std::size_t cell = 0; cell < expected.size(); ++cell)
            ASSERT_EQ((*painted)[cell], expected[cell])
                << "seed " << seed << ", case " << i << ", cell " << pointOf(cell, drawn->grid);

        const auto empty = std::count(expected.begin(), expected.end(), std::nullopt);
        paintingSomething += empty < static_cast<std::ptrdiff_t>(expected.size());
        paintingPartly += empty > 0 && empty < static_cast<std::ptrdiff_t>(expected.size());
    }
    // Guards the generator: conditions that never hold would agree trivially.
    EXPECT_GT(paintingSomething, caseCount / 10);
    EXPECT_GT(paintingPartly, caseCount / 20);
}

// Hand-made tables of the rarest shapes the random ones reach, each compared
// with the per-point evaluator.
TEST(ConditionProgramTest, DamagedTablesPaintAsThePerPointEvaluatorDoes)
{
    const Uuid entryId = nodeId(1);
    const Uuid otherId = nodeId(2);
    const AnyASTNode xAbove3 = condition(Bo::greaterThan, variable("x"), number(3));
    struct DamagedTable {
        const char* name;
        NodeTable table;
        AnyASTNode condition;
    };
    std::vector<DamagedTable> cases;
    {
        // The entry under entryId is a node with another identity, whose own
        // entry is an unfinished `and`: read strictly, it holds nowhere.
        DamagedTable& c = cases.emplace_back(DamagedTable{"entry filed under another identity", {}, number(0, entryId)});
        c.table.putUnder(entryId, number(1, otherId));
        c.table.put(condition(Bo::and_, xAbove3, std::nullopt, otherId));
    }
    {
        // A grouping that holds itself, compared with y.
        DamagedTable& c = cases.emplace_back(
            DamagedTable{"grouping of itself", {}, condition(Bo::lessThan, variable("y"), grouping(std::nullopt, entryId))});
        c.table.put(grouping(grouping(std::nullopt, entryId), entryId));
    }
    {
        // An `or` whose second operand is the `or` itself.
        DamagedTable& c = cases.emplace_back(DamagedTable{"or naming itself", {}, number(0, entryId)});
        c.table.put(condition(Bo::or_, xAbove3, number(0, entryId), entryId));
    }
    {
        // Hostile rather than damaged: a chain of entries far deeper than any
        // tree. Both walks stop at the same depth.
        std::vector<Uuid> ids(2001);
        for (Uuid& id : ids)
            id = Uuid::random();
        DamagedTable& chain = cases.emplace_back(
            DamagedTable{"chain of entries", {}, condition(Bo::lessThan, variable("x"), number(0, ids.front()))});
        for (std::size_t index = 0; index + 1 < ids.size(); ++index)
            chain.table.put(grouping(number(0, ids[index + 1]), ids[index]));
    }
    for (const DamagedTable& c : cases) {
        SCOPED_TRACE(c.name);
        const std::array rules{ConditionProgram::Rule{BasicColor::lime, &c.condition}};
        const Grid flat{16, 16, 1};
        EXPECT_EQ(paintCompiled(rules, c.table.resolver(), flat), paintPerPoint(rules, c.table.resolver(), flat));
    }
}

// Stores the entries in table; gives the expression that names the first.
AnyASTNode sharedChildrenIn(NodeTable& table, int levels)
{
    SharedChildren shared = sharedChildren(levels);
    for (const AnyASTNode& entry : shared.entries)
        table.put(entry);
    return shared.head;
}

// The evaluator stops a walk after a number of nodes; as it skips what each
// point's values make irrelevant, where it stops depends on the point. Such
// rules are not compiled (the caller asks the evaluator point by point);
// every other rule is, however many there are.
TEST(ConditionProgramTest, WalksPastTheNodeBoundAreLeftToTheEvaluator)
{
    const Grid flat{16, 16, 1};
    {
        NodeTable table;
        const AnyASTNode huge = condition(Bo::lessThan, variable("x"), sharedChildrenIn(table, 60));
        const std::array rules{ConditionProgram::Rule{BasicColor::lime, &huge}};
        EXPECT_FALSE(ConditionProgram::compile(rules, table.resolver(), flat));
    }
    {
        // Where x > 7 the evaluator walks the 8,000 nodes of a comparison
        // that fails and stops inside the next one; elsewhere it skips them
        // and y >= 0 holds.
        NodeTable table;
        const AnyASTNode costly = condition(Bo::greaterThan, sharedChildrenIn(table, 12), number(0));
        const AnyASTNode yAtLeast0 = condition(Bo::greaterThanOrEqual, variable("y"), sharedChildrenIn(table, 11));
        const AnyASTNode split = condition(
            Bo::or_, condition(Bo::and_, condition(Bo::greaterThan, variable("x"), number(7)), costly), yAtLeast0);
        const std::array rules{ConditionProgram::Rule{BasicColor::lime, &split}};
        EXPECT_FALSE(ConditionProgram::compile(rules, table.resolver(), flat));
        const Cells perPoint = paintPerPoint(rules, table.resolver(), flat);
        EXPECT_EQ(perPoint[0], BasicColor::lime);
        EXPECT_EQ(perPoint[8], std::nullopt);
    }
    {
        // Thirty rules of 400 nodes each: every walk is counted on its own.
        NodeTable table;
        std::vector<AnyASTNode> conditions;
        for (int rule = 0; rule < 30; ++rule) {
            AnyASTNode term = number(rule / 2.0);
            for (int depth = 0; depth < 400; ++depth)
                term = grouping(term);
            conditions.push_back(condition(Bo::lessThan, variable("x"), term));
        }
        std::vector<ConditionProgram::Rule> rules;
        for (std::size_t rule = 0; rule < conditions.size(); ++rule)
            rules.push_back({allBasicColors[rule % 16], &conditions[rule]});
        EXPECT_EQ(paintCompiled(rules, table.resolver(), flat), paintPerPoint(rules, table.resolver(), flat));
    }
}

// The program copies what it needs: the table may change or go afterwards.
TEST(ConditionProgramTest, PaintsTheTableAsItWasWhenCompiled)
{
    const Uuid boundId = Uuid::random();
    auto table = std::make_unique<NodeTable>();
    table->put(number(3, boundId));
    const AnyASTNode stored = condition(Bo::lessThan, variable("x"), number(0, boundId));
    const std::array rules{ConditionProgram::Rule{BasicColor::teal, &stored}};
    const Grid row{6, 1, 1};

    ConditionProgram program = *ConditionProgram::compile(rules, table->resolver(), row);
    table->put(number(5, boundId));
    table.reset();

    Cells cells(row.cellCount());
    program.paint(cells);
    const std::optional<BasicColor> teal = BasicColor::teal;
    EXPECT_EQ(cells, (Cells{teal, teal, teal, std::nullopt, std::nullopt, std::nullopt}));
    program.paint(cells);
    EXPECT_EQ(cells[2], teal) << "a second run starts from a blank picture";
}

TEST(ConditionProgramTest, RefusesEmptyGridsAndSpansOfAnotherSize)
{
    const std::array<ConditionProgram::Rule, 0> noRules{};
    for (const Grid empty : {Grid{0, 16, 16}, Grid{16, -1, 16}, Grid{16, 16, 0}})
        EXPECT_THROW(ConditionProgram::compile(noRules, {}, empty), std::invalid_argument);
    ConditionProgram program = *ConditionProgram::compile(noRules, {}, Grid{16, 16, 1});
    Cells tooFew(255);
    EXPECT_THROW(program.paint(tooFew), std::invalid_argument);
    Cells exact(256, BasicColor::red);
    program.paint(exact);
    EXPECT_EQ(exact, Cells(256)) << "no rules: every cell empty";
}

// Work that does not depend on the point is done while compiling: a
// condition that holds everywhere costs one paint, one that holds nowhere
// costs nothing.
TEST(ConditionProgramTest, PointFreeWorkIsFoldedAway)
{
    const AnyASTNode everywhere =
        condition(Bo::greaterThan, function(MathFunction::sin, {constant(MathConstant::pi)}), number(0));
    const AnyASTNode nowhere = condition(Bo::and_, condition(Bo::lessThan, variable("x"), std::nullopt),
                                         condition(Bo::greaterThan, variable("y"), number(2)));
    for (const auto& [node, instructions] : {std::pair{&everywhere, 1u}, std::pair{&nowhere, 0u}}) {
        const std::array rules{ConditionProgram::Rule{BasicColor::red, node}};
        EXPECT_EQ(ConditionProgram::compile(rules, {}, Grid{})->instructionCount(), instructions);
    }
}

} // namespace
} // namespace quorvane
