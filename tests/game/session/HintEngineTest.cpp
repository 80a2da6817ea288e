// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/HintEngine.h"

#include "game/session/HintTestSupport.h"
#include "game/solutions/LevelSolutionCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace quorvane {
namespace {

using testing::HintSession;
using Block = WorkspaceBlueprint::BlockSpec;
using Link = WorkspaceBlueprint::ConnectionSpec;
using Kind = HintResult::Kind;

// --- Writing player workspaces

Block colorBlock(std::string key, BasicColor color, Point at = {})
{
    return {std::move(key), "Color", at, color};
}
Block block(std::string key, std::string definitionName)
{
    return {std::move(key), std::move(definitionName), {}, std::nullopt};
}
Block number(std::string key, double value)
{
    return {std::move(key), "Number", {}, value};
}

// color <- comparison(variable, number). Keys: prefix, prefix.test,
// prefix.var, prefix.n.
WorkspaceBlueprint comparisonRule(const std::string& prefix, BasicColor color, const std::string& comparison,
                                  const std::string& variable, double value, Point at = {})
{
    return {{colorBlock(prefix, color, at), block(prefix + ".test", comparison), block(prefix + ".var", variable),
             number(prefix + ".n", value)},
            {{prefix + ".var", prefix + ".test", 0}, {prefix + ".n", prefix + ".test", 1}, {prefix + ".test", prefix, 0}}};
}

// color <- AND(comparison(X, a), comparison(Y, b)). Keys: prefix,
// prefix.and, prefix.first, prefix.x, prefix.a, prefix.second, prefix.y, prefix.b.
WorkspaceBlueprint boxRule(const std::string& prefix, BasicColor color, const std::string& comparison, double a,
                           double b, Point at = {})
{
    const std::string p = prefix + ".";
    return {{colorBlock(prefix, color, at), block(p + "and", "AND"), block(p + "first", comparison),
             block(p + "x", "Variable X"), number(p + "a", a), block(p + "second", comparison),
             block(p + "y", "Variable Y"), number(p + "b", b)},
            {{p + "x", p + "first", 0},
             {p + "a", p + "first", 1},
             {p + "y", p + "second", 0},
             {p + "b", p + "second", 1},
             {p + "first", p + "and", 0},
             {p + "second", p + "and", 1},
             {p + "and", prefix, 0}}};
}

// The first level's solution: x = 0 and y = 0.
WorkspaceBlueprint levelOneSolution()
{
    return boxRule("rule", BasicColor::blue, "Equals", 0, 0);
}

// color <- Equals(Modulo(Add(Add(X, Y), Z), two), zero): a Number right
// below the comparison and one a level deeper.
WorkspaceBlueprint checkerRule(double two, double zero)
{
    return {{colorBlock("rule", BasicColor::cyan), block("eq", "Equals"), block("mod", "Modulo"), block("sum", "Add"),
             block("xy", "Add"), block("x", "Variable X"), block("y", "Variable Y"), block("z", "Variable Z"),
             number("two", two), number("zero", zero)},
            {{"x", "xy", 0},
             {"y", "xy", 1},
             {"xy", "sum", 0},
             {"z", "sum", 1},
             {"sum", "mod", 0},
             {"two", "mod", 1},
             {"mod", "eq", 0},
             {"zero", "eq", 1},
             {"eq", "rule", 0}}};
}

WorkspaceBlueprint joined(WorkspaceBlueprint a, const WorkspaceBlueprint& b)
{
    a.blocks.insert(a.blocks.end(), b.blocks.begin(), b.blocks.end());
    a.connections.insert(a.connections.end(), b.connections.begin(), b.connections.end());
    return a;
}

// Without these blocks; what was plugged into them stays on the canvas, loose.
WorkspaceBlueprint without(WorkspaceBlueprint workspace, std::initializer_list<std::string> keys)
{
    const auto named = [&](const std::string& key) { return std::ranges::find(keys, key) != keys.end(); };
    std::erase_if(workspace.blocks, [&](const Block& block) { return named(block.key); });
    std::erase_if(workspace.connections, [&](const Link& link) { return named(link.fromKey) || named(link.toKey); });
    return workspace;
}

Block& blockWithKey(WorkspaceBlueprint& workspace, const std::string& key)
{
    return *std::ranges::find(workspace.blocks, key, &Block::key);
}

// A block of another kind in the same place.
WorkspaceBlueprint swapped(WorkspaceBlueprint workspace, const std::string& key, std::string definitionName)
{
    blockWithKey(workspace, key).definitionName = std::move(definitionName);
    return workspace;
}

WorkspaceBlueprint valued(WorkspaceBlueprint workspace, const std::string& key, double value)
{
    blockWithKey(workspace, key).value = value;
    return workspace;
}

// --- Expectations, naming the player's blocks by key

struct ExpectedHint {
    Kind kind = Kind::allCorrect;
    std::string message;
    std::optional<std::string> blockDefinitionName;
    std::optional<std::pair<std::string, std::size_t>> targetSocket; // player block key, input index
    std::optional<std::string> highlightBlock;                        // player block key

    HintResult in(HintSession& player) const
    {
        std::optional<SocketTarget> socket;
        if (targetSocket)
            socket = player.socket(targetSocket->first, targetSocket->second);
        std::optional<Uuid> highlight;
        if (highlightBlock)
            highlight = player.id(*highlightBlock);
        return {kind, blockDefinitionName, socket, highlight, message};
    }
};

ExpectedHint expected(Kind kind, std::string message)
{
    ExpectedHint hint;
    hint.kind = kind;
    hint.message = std::move(message);
    return hint;
}

// A socket hint at the player block's input socket.
ExpectedHint structural(std::string message, std::string name, std::string blockKey, std::size_t inputIndex)
{
    ExpectedHint hint = expected(Kind::structural, std::move(message));
    hint.blockDefinitionName = std::move(name);
    hint.targetSocket = std::pair{std::move(blockKey), inputIndex};
    return hint;
}

ExpectedHint checkValuesOf(std::string blockKey)
{
    ExpectedHint hint = expected(Kind::valueCheck, "Check your block values");
    hint.highlightBlock = std::move(blockKey);
    return hint;
}

const ExpectedHint structureLooksGood = expected(Kind::allCorrect, "Structure looks good!");
const ExpectedHint addColorBlock = [] {
    ExpectedHint hint = expected(Kind::structural, "Add a Color block to the workspace");
    hint.blockDefinitionName = "Color";
    return hint;
}();

// --- Hints for levels

struct LevelHintCase {
    std::string name;
    std::string levelID;
    WorkspaceBlueprint player;
    ExpectedHint expected;
};

void PrintTo(const LevelHintCase& levelCase, std::ostream* stream)
{
    *stream << levelCase.name;
}

class LevelHintTest : public ::testing::TestWithParam<LevelHintCase> {};

TEST_P(LevelHintTest, PointsAtThePlayersBlocks)
{
    HintSession player;
    player.build(GetParam().player);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    const std::optional<HintResult> hint = player.requestHint(GetParam().levelID);

    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(*hint, GetParam().expected.in(player));
}

const std::vector<LevelHintCase> levelHintCases{
    // Every missing Color rule comes first.
    {"EmptyWorkspace", "ch1-l01", {}, addColorBlock},
    // Rules pair by colour, so a rule of another colour is missing, not wrong.
    {"RuleOfAnotherColour", "ch1-l01", boxRule("rule", BasicColor::red, "Equals", 0, 0), addColorBlock},
    {"SecondRuleMissing", "ch1-l04", comparisonRule("lime", BasicColor::lime, "Equals", "Variable Y", 8),
     addColorBlock},
    {"SameColourRuleMissing", "ch1-l10", boxRule("a", BasicColor::blue, "Less Than", 10, 4), addColorBlock},

    // Then the first empty or wrongly filled socket; the sentence is pieced
    // together as it stands, article included.
    {"EmptyColorBlock", "ch1-l01", {{colorBlock("rule", BasicColor::blue)}, {}}, structural("Connect a AND block here", "AND", "rule", 0)},
    {"EmptySecondCondition", "ch1-l01", without(levelOneSolution(), {"rule.second"}),
     structural("Connect a Equals block here", "Equals", "rule.and", 1)},
    {"EmptyNumberSocket", "ch1-l01", without(levelOneSolution(), {"rule.b"}), structural("Connect a Number block here", "Number", "rule.second", 1)},
    {"WrongComparison", "ch1-l07",
     comparisonRule("rule", BasicColor::blue, "Less Than Or Equal", "Variable X", 8),
     structural("This socket needs a Less Than block", "Less Than", "rule", 0)},
    // Each variable is a block of its own, so a wrong one is a wrong block.
    {"WrongVariable", "ch1-l01", swapped(levelOneSolution(), "rule.y", "Variable X"),
     structural("This socket needs a Variable Y block", "Variable Y", "rule.second", 0)},

    // Then the values, compared exactly.
    {"WrongNumber", "ch1-l01", valued(levelOneSolution(), "rule.b", 1), checkValuesOf("rule.b")},
    {"NumberOffByLittle", "ch1-l07", comparisonRule("rule", BasicColor::blue, "Less Than", "Variable X", 7.9999),
     checkValuesOf("rule.n")},

    {"CompleteSolution", "ch1-l01", levelOneSolution(), structureLooksGood},
    {"CompleteTwoRuleSolution", "ch1-l04",
     joined(comparisonRule("lime", BasicColor::lime, "Equals", "Variable Y", 8),
            comparisonRule("red", BasicColor::red, "Equals", "Variable X", 8, {400, 0})),
     structureLooksGood},

    // Deliberate: the order of the rules on the canvas is not judged, even
    // though it decides which colour wins where rules overlap.
    {"RulesInAnyOrder", "ch1-l04",
     joined(comparisonRule("lime", BasicColor::lime, "Equals", "Variable Y", 8, {300, 500}),
            comparisonRule("red", BasicColor::red, "Equals", "Variable X", 8, {-200, -100})),
     structureLooksGood},
    // Deliberate: blocks the solution has no place for are never reported.
    {"ExtraRulesAndLooseBlocksIgnored", "ch1-l01",
     joined(levelOneSolution(),
            {{colorBlock("spareBlue", BasicColor::blue, {0, 600}), colorBlock("spareRed", BasicColor::red, {0, -300}),
              block("loose", "Add"), number("looseNumber", 4)},
             {{"looseNumber", "loose", 0}}}),
     structureLooksGood},

    // Breadth first over all rules: the second rule's top-level socket
    // before the first rule's deep one.
    {"BreadthFirstAcrossRules", "ch1-l04",
     joined(without(comparisonRule("lime", BasicColor::lime, "Equals", "Variable Y", 8), {"lime.n"}),
            {{colorBlock("red", BasicColor::red, {400, 0})}, {}}),
     structural("Connect a Equals block here", "Equals", "red", 0)},
    {"StructureBeforeValues", "ch1-l01", without(valued(levelOneSolution(), "rule.a", 5), {"rule.y"}),
     structural("Connect a Variable Y block here", "Variable Y", "rule.second", 0)},
    // The Number right below the comparison comes before the deeper one,
    // although it sits in the later socket.
    {"ShallowerValueFirst", "ch2-l14", checkerRule(3, 1), checkValuesOf("zero")},
    // Same-coloured rules pair in reading order: the left player rule is
    // compared with the solution's first rule, whatever it holds.
    {"SameColourRulesPairInReadingOrder", "ch1-l10",
     joined(boxRule("left", BasicColor::blue, "Less Than", 6, 9), boxRule("right", BasicColor::blue, "Less Than", 10, 4, {400, 0})),
     checkValuesOf("left.a")},
};

INSTANTIATE_TEST_SUITE_P(Levels, LevelHintTest, ::testing::ValuesIn(levelHintCases),
                         [](const ::testing::TestParamInfo<LevelHintCase>& info) { return info.param.name; });

// --- The engine on its own

class HintEngineTest : public ::testing::Test {
protected:
    WorkspaceModel referenceOf(std::string_view levelID)
    {
        return player.session().buildReferenceWorkspace(*LevelSolutionCatalog::solutionBlueprint(levelID)).value();
    }
    const HintEngine::BlockDefinitions& definitions() { return player.controller().blockDefinitions().get(); }

    HintSession player;
};

// A block kind missing from the registry still gets a sentence.
TEST_F(HintEngineTest, UnregisteredExpectedBlockIsNamedGenerically)
{
    const WorkspaceModel reference = referenceOf("ch1-l07"); // blue <- Less Than(X, 8)
    HintEngine::BlockDefinitions registry = definitions();
    registry.erase(player.definition("Less Than").id());

    player.build(comparisonRule("rule", BasicColor::blue, "Less Than Or Equal", "Variable X", 8));
    EXPECT_EQ(HintEngine::hintStructural(player.workspace(), reference, registry),
              (HintResult{Kind::structural, "block", player.socket("rule", 0), std::nullopt,
                          "This socket needs a different block"}));

    player.controller().removeBlock(player.id("rule.test"));
    EXPECT_EQ(HintEngine::hintStructural(player.workspace(), reference, registry),
              (HintResult{Kind::structural, "block", player.socket("rule", 0), std::nullopt,
                          "Connect a block block here"}));
}

// Deliberate: a socket the solution leaves empty may hold anything.
TEST_F(HintEngineTest, FilledSocketTheSolutionLeavesEmptyIsNotReported)
{
    const WorkspaceModel reference =
        player.session().buildReferenceWorkspace({{colorBlock("rule", BasicColor::blue)}, {}}).value();
    player.build(levelOneSolution());

    EXPECT_EQ(HintEngine::hintStructural(player.workspace(), reference, definitions()).kind, Kind::allCorrect);
}

// Only a damaged document can hold a loop of connections; the walk must
// still end, on either side or both.
TEST_F(HintEngineTest, CyclicConnectionsEnd)
{
    player.build(levelOneSolution());
    WorkspaceModel looped = player.workspace();
    // rule.first's left operand becomes rule.and, the block that holds rule.first.
    const Uuid first = player.id("rule.first");
    for (const BlockConnection& connection : looped.connectionsInvolvingBlock(first)) {
        if (connection.fromBlockID == player.id("rule.x"))
            looped.removeConnection(connection.id);
    }
    looped.addConnection({Uuid::random(), player.id("rule.and"),
                          player.definition("AND").outputSocket()->id, first,
                          player.socket("rule.first", 0).socketID});

    EXPECT_EQ(HintEngine::hintStructural(looped, looped, definitions()).kind, Kind::allCorrect);
}

// --- Values

struct ValueCase {
    std::string name;
    AnyASTNode reference;
    std::optional<AnyASTNode> player; // none: the player's block names a node the workspace lacks
    bool hinted;
};

AnyASTNode numberNode(double value) { return AnyASTNode(NumberNode{Uuid::random(), value}); }
AnyASTNode variableNode(std::string name) { return AnyASTNode(VariableNode{Uuid::random(), std::move(name)}); }
AnyASTNode colorNode(BasicColor color) { return AnyASTNode(ColorNode{Uuid::random(), color, std::nullopt}); }

// A workspace holding one block for the node, with the node stored unless told otherwise.
std::pair<WorkspaceModel, std::shared_ptr<WorkspaceBlock>> holding(const AnyASTNode& node, bool storeNode = true)
{
    WorkspaceModel workspace;
    auto placed = std::make_shared<WorkspaceBlock>(Uuid::random(), Uuid::random(), Point{}, node.id(), std::nullopt,
                                                   std::nullopt);
    workspace.addBlock(placed);
    if (storeNode)
        workspace.setASTNode(node);
    return {std::move(workspace), placed};
}

TEST(HintValueCheckTest, ComparesNumbersNamesAndColoursExactly)
{
    HintSession catalogue;
    const AnyASTNode pi = catalogue.definition("Pi").makeASTNode();
    const AnyASTNode e = catalogue.definition("E").makeASTNode();
    const std::vector<ValueCase> cases{
        {"equal numbers", numberNode(3), numberNode(3.0), false},
        {"zero and negative zero", numberNode(0.0), numberNode(-0.0), false},
        {"no tolerance", numberNode(3), numberNode(2.9999), true},
        {"sum that is not quite the number", numberNode(0.3), numberNode(0.1 + 0.2), true},
        {"same variable", variableNode("x"), variableNode("x"), false},
        {"other variable", variableNode("x"), variableNode("y"), true},
        {"same colour", colorNode(BasicColor::teal), colorNode(BasicColor::teal), false},
        {"other colour", colorNode(BasicColor::teal), colorNode(BasicColor::cyan), true},
        {"kinds without a value", pi, e, false},
        {"player node of another kind", numberNode(3), variableNode("x"), false},
        {"player node missing", numberNode(3), std::nullopt, false},
    };
    for (const ValueCase& valueCase : cases) {
        SCOPED_TRACE(valueCase.name);
        const auto [referenceWorkspace, referenceBlock] = holding(valueCase.reference);
        const auto [playerWorkspace, playerBlock] =
            holding(valueCase.player.value_or(numberNode(3)), valueCase.player.has_value());

        const std::optional<HintResult> hint =
            HintEngine::hintValueCheck(*referenceBlock, *playerBlock, referenceWorkspace, playerWorkspace);

        if (valueCase.hinted)
            EXPECT_EQ(hint, HintResult::checkValues(playerBlock->id()));
        else
            EXPECT_EQ(hint, std::nullopt);
    }
}

TEST(HintValueCheckTest, BlockWithoutNodeGivesNothing)
{
    const auto [referenceWorkspace, referenceBlock] = holding(numberNode(3));
    const auto [playerWorkspace, playerBlock] = holding(numberNode(4));
    playerBlock->astNodeID().set(std::nullopt);

    EXPECT_EQ(HintEngine::hintValueCheck(*referenceBlock, *playerBlock, referenceWorkspace, playerWorkspace),
              std::nullopt);
}

} // namespace
} // namespace quorvane
