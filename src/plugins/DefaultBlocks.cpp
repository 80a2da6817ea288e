// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/DefaultBlocks.h"

#include "core/catalogue/BlockShape.h"
#include "core/expression/NodeType.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvane {
namespace {

// Builds the built-in block catalogue from a table of rows and supplies the palette layout that
// goes with it. Each row becomes a definition under random identifiers, is re-keyed by
// stableIdentifiers and then lands in a map under its new id, all during construction. After that
// the map is just read, and queries hand out copies. Rows and palette sections are tied together
// by the block names alone, so a name has to be spelled the same in both tables.
struct SocketSpec {
    SocketType type;
    SocketPosition position;
};

constexpr SocketSpec expressionLeft{SocketType::expression, SocketPosition::left};
constexpr SocketSpec expressionRight{SocketType::expression, SocketPosition::right};
constexpr SocketSpec expressionTop{SocketType::expression, SocketPosition::top};
constexpr SocketSpec expressionBottom{SocketType::expression, SocketPosition::bottom};
constexpr SocketSpec booleanTop{SocketType::boolean, SocketPosition::top};
constexpr SocketSpec booleanBottom{SocketType::boolean, SocketPosition::bottom};
constexpr SocketSpec numberBottom{SocketType::number, SocketPosition::bottom};
constexpr SocketSpec variableBottom{SocketType::variable, SocketPosition::bottom};

// One line of the catalogue table in plain values, before any identifier exists. The rows are
// brace-initialised by position, so the order of the fields is part of the table's format. Name
// and label are views of string literals, which outlive every row.
struct BlockRow {
    std::string_view name;
    BlockCategory category;
    BlockShape shape;
    NodeType astNode;
    // Labels are byte-exact UTF-8; the escapes name the code points.
    std::string_view label;
    // A socket's place in this list becomes the index in its key. For "Fraction" the top socket is
    // input 0 and the bottom one input 1; swapping them would change both identifiers and so break
    // the link to saved workspaces.
    std::vector<SocketSpec> inputs;
    SocketSpec output;
    // The last two fields share a type, so values given in the wrong order would still compile.
    // "square_root" ends in `2, {}`, which is degree 2 and no exponent; "power_of_two" ends in
    // `{}, 2`, which is no degree and exponent 2. Rows that are neither root nor power leave both
    // empty.
    std::optional<std::int64_t> rootDegree;
    std::optional<std::int64_t> powerExponent;
};

// Returns the whole table by value. Category and name together must be unique: the block's key is
// made from these two alone, so two rows sharing both would get the same id. The order of the rows
// does not reach callers, because the map sorts by id.
std::vector<BlockRow> blockRows()
{
    using C = BlockCategory;
    using S = BlockShape;
    using N = NodeType;
    using AO = ArithmeticOperator;
    using BO = BooleanOperator;
    using F = MathFunction;
    // Shared by the five arithmetic and the five comparison rows: left operand is input 0, right
    // operand is input 1.
    const std::vector<SocketSpec> binary{expressionLeft, expressionRight};
    // AND and OR take boolean inputs from above and below, unlike the comparisons, which take
    // expressions from left and right and give a boolean.
    const std::vector<SocketSpec> logicalPair{booleanTop, booleanBottom};
    return {
        {"Number", C::numbers, S::rounded, N::number(), "5", {}, numberBottom, {}, {}},
        {"Variable X", C::variables, S::rounded, N::variable(), "x", {}, variableBottom, {}, {}},
        {"Variable Y", C::variables, S::rounded, N::variable(), "y", {}, variableBottom, {}, {}},
        {"Variable Z", C::variables, S::rounded, N::variable(), "z", {}, variableBottom, {}, {}},
        {"Pi", C::constants, S::rounded, N::constant(MathConstant::pi), "\u03C0", {}, expressionBottom, {}, {}},
        {"E", C::constants, S::rounded, N::constant(MathConstant::e), "e", {}, expressionBottom, {}, {}},
        {"Add", C::operators, S::rounded, N::arithmeticOperator(AO::add), "+", binary, expressionBottom, {}, {}},
        {"Subtract", C::operators, S::rounded, N::arithmeticOperator(AO::subtract), "\u2212", binary,
         expressionBottom, {}, {}},
        {"Multiply", C::operators, S::rounded, N::arithmeticOperator(AO::multiply), "\u00D7", binary,
         expressionBottom, {}, {}},
        {"Divide", C::operators, S::rounded, N::arithmeticOperator(AO::divide), "\u00F7", binary, expressionBottom,
         {}, {}},
        {"Modulo", C::operators, S::rounded, N::arithmeticOperator(AO::modulo), "%", binary, expressionBottom, {},
         {}},
        {"Equals", C::logicOperators, S::puzzleLeft, N::booleanOperator(BO::equals), "==", binary, booleanBottom,
         {}, {}},
        {"Greater Than", C::logicOperators, S::puzzleLeft, N::booleanOperator(BO::greaterThan), ">", binary,
         booleanBottom, {}, {}},
        {"Less Than", C::logicOperators, S::puzzleLeft, N::booleanOperator(BO::lessThan), "<", binary,
         booleanBottom, {}, {}},
        {"Greater Than Or Equal", C::logicOperators, S::puzzleLeft, N::booleanOperator(BO::greaterThanOrEqual),
         "\u2265", binary, booleanBottom, {}, {}},
        {"Less Than Or Equal", C::logicOperators, S::puzzleLeft, N::booleanOperator(BO::lessThanOrEqual),
         "\u2264", binary, booleanBottom, {}, {}},
        {"AND", C::logicOperators, S::puzzleLeft, N::booleanOperator(BO::and_), "AND", logicalPair, booleanBottom,
         {}, {}},
        {"OR", C::logicOperators, S::puzzleLeft, N::booleanOperator(BO::or_), "OR", logicalPair, booleanBottom, {},
         {}},
        {"Sin", C::functions, S::rounded, N::function(F::sin), "sin", {expressionLeft}, expressionBottom, {}, {}},
        {"Cos", C::functions, S::rounded, N::function(F::cos), "cos", {expressionLeft}, expressionBottom, {}, {}},
        {"Tan", C::functions, S::rounded, N::function(F::tan), "tan", {expressionLeft}, expressionBottom, {}, {}},
        {"Log", C::functions, S::rounded, N::function(F::log), "log", {expressionLeft}, expressionBottom, {}, {}},
        {"Ln", C::functions, S::rounded, N::function(F::ln), "ln", {expressionLeft}, expressionBottom, {}, {}},
        {"Fraction", C::structures, S::rounded, N::fraction(), "\u2215", {expressionTop, expressionBottom},
         expressionBottom, {}, {}},
        {"power_of_two", C::structures, S::rounded, N::power(), "\u00B2", {expressionLeft}, expressionBottom, {}, 2},
        {"power_of_three", C::structures, S::rounded, N::power(), "\u00B3", {expressionLeft}, expressionBottom, {},
         3},
        {"square_root", C::structures, S::rounded, N::root(), "\u221A", {expressionRight}, expressionBottom, 2, {}},
        {"cube_root", C::structures, S::rounded, N::root(), "\u221B", {expressionRight}, expressionBottom, 3, {}},
        {"fourth_root", C::structures, S::rounded, N::root(), "\u221C", {expressionRight}, expressionBottom, 4, {}},
        // An empty label, not an absent one: it must not fall back on the name.
        {"Grouping", C::structures, S::rounded, N::grouping(), "", {expressionLeft}, expressionBottom, {}, {}},
        {"Color", C::colors, S::rounded, N::color(), "Color", {booleanBottom}, expressionBottom, {}, {}},
    };
}

// Under throwaway identifiers: the constructor re-keys every definition, so
// the stable identifiers come from one place. No colour is given: every block
// takes its category's.
BlockDefinition makeDefinition(const BlockRow& row)
{
    // Keeps the order of the row's sockets, since stableIdentifiers numbers them by position.
    std::vector<Socket> inputs;
    inputs.reserve(row.inputs.size());
    for (const SocketSpec& input : row.inputs)
        inputs.push_back(Socket{Uuid::random(), input.type, input.position, std::nullopt});
    // Every row has an output, so the definition's optional output socket is filled for each
    // built-in block.
    Socket output{Uuid::random(), row.output.type, row.output.position, std::nullopt};
    return BlockDefinition(Uuid::random(), std::string(row.name), row.category, std::nullopt, row.shape,
                           std::move(inputs), output, row.astNode, std::string(row.label), row.rootDegree,
                           row.powerExponent);
}

// The sections cover each category the rows use, so a registry holding this plugin adds no default
// section on its behalf. The names inside a section give the order of its blocks and need not
// follow the table: here "Less Than" stands before "Greater Than", in the rows it is the other way
// round. A new block has to be added to both places to be listed by name here.
std::vector<PaletteSectionConfig> builtInSections()
{
    using C = BlockCategory;
    using L = PaletteSectionLayout;
    // colors and constants share order 8; a stable sort keeps colors first.
    return {
        {C::numbers, L::grid(3), {"Number"}, true, 1},
        {C::variables, L::grid(3), {"Variable X", "Variable Y", "Variable Z"}, true, 3},
        {C::operators, L::grid(2), {"Add", "Subtract", "Multiply", "Divide", "Modulo"}, true, 4},
        {C::structures,
         L::grid(2),
         {"Fraction", "power_of_two", "power_of_three", "square_root", "cube_root", "fourth_root", "Grouping"},
         true,
         5},
        {C::functions, L::grid(2), {"Sin", "Cos", "Tan", "Log", "Ln"}, true, 6},
        {C::logicOperators,
         L::grid(2),
         {"Equals", "Less Than", "Less Than Or Equal", "Greater Than", "Greater Than Or Equal", "AND", "OR"},
         true,
         7},
        {C::colors, L::list(), {"Color"}, true, 8},
        {C::constants, L::grid(3), {"Pi", "E"}, true, 8},
    };
}

} // namespace

// Fills the map once. The keys depend on nothing but the table's contents, so two instances hold
// the same ids although makeDefinition draws random ones in between.
DefaultBlocks::DefaultBlocks()
{
    for (const BlockRow& row : blockRows()) {
        BlockDefinition definition = stableIdentifiers(makeDefinition(row));
        // The id is copied out before the definition is moved into the map. emplace keeps an entry
        // that already exists, so a second row with the same category and name would be dropped
        // without notice.
        const Uuid id = definition.id();
        definitionMap_.emplace(id, std::move(definition));
    }
}

// The ids are cut from hashes, so their order has no relation to the table, and a new row can turn
// up anywhere in the result. The definitions are copies, which lets a caller move out of them
// without harming the map.
std::vector<BlockDefinition> DefaultBlocks::blockDefinitions() const
{
    std::vector<BlockDefinition> definitions;
    definitions.reserve(definitionMap_.size());
    for (const auto& [id, definition] : definitionMap_)
        definitions.push_back(definition);
    return definitions;
}

// Builds the list anew on each call, independent of the map.
std::optional<std::vector<PaletteSectionConfig>> DefaultBlocks::paletteSections() const
{
    return builtInSections();
}

} // namespace quorvane
