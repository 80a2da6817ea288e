// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/DefaultBlocks.h"

#include "core/catalogue/PaletteConfiguration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// Pins down the built-in block catalogue and the name-based identifiers it is built on.
// Hand-computed UUIDs check the hashing first, then the catalogue's own blocks and sockets, so a
// changed key or bit step shows up even if the catalogue still agrees with itself. A table then
// holds the expected content of each block, with identifiers recomputed from the key functions,
// and the last test checks that the palette lists the same blocks. The tests look blocks up by
// display name through this helper, which returns a pointer into the map of the catalogue it is
// given, so that catalogue must outlive the pointer.
const BlockDefinition* findByName(const DefaultBlocks& blocks, const std::string& name)
{
    // The map is keyed by identifier, so a name can only be found by walking it; the first match
    // in map order is returned.
    for (const auto& [id, definition] : blocks.definitionMap()) {
        if (definition.name() == name)
            return &definition;
    }
    // An unknown name gives null, which callers rule out with ASSERT_NE before they dereference.
    return nullptr;
}

// Computed apart from the code under test, by hashing the key with Python and
// setting the bits by hand:
//   python3 -c 'import hashlib,sys; b=bytearray(hashlib.sha256(sys.argv[1].encode()).digest()[:16]);
//               b[6]=b[6]&0x0f|0x50; b[8]=b[8]&0x3f|0x80; print(b.hex())' 'quorvane.default-blocks.v1.Operators.Add.block'
// (and for "abc" the digest begins ba7816bf 8f01cfea 414140de 5dae2223, as
// `printf '%s' abc | sha256sum` shows: byte 6 cf becomes 5f, byte 8 41 becomes 81).
TEST(DefaultBlocks, IdentifierKeysHashToIndependentlyComputedValues)
{
    // The key is hashed exactly as written here, and the expected text is uppercase with hyphens
    // because the comparison is made on toString().
    struct Case {
        std::string key;
        const char* uuid;
    };
    // The bare "abc" case goes without this prefix, which shows that uuidFromKey hashes what it is
    // given and adds nothing of its own.
    const std::string prefix = "quorvane.default-blocks.v1.";
    const Case cases[] = {
        {"abc", "BA7816BF-8F01-5FEA-8141-40DE5DAE2223"},
        {prefix + "Numbers.Number.block", "28B878BD-1BDE-57AB-B05D-5038CE97E2D4"},
        {prefix + "Operators.Add.block", "A328DEEF-0975-5477-ABB1-E811F6360B24"},
        {prefix + "Logic.Greater Than Or Equal.block", "72F1645F-A2E1-52B2-9898-89F3F9DA06F1"},
        {prefix + "Logic.AND.input.0.boolean.top", "F4A7CC8F-FBDC-588B-B20F-7C9D924712C7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(DefaultBlocks::uuidFromKey(c.key).toString(), c.uuid);
    }
}

// Goes one step further than the hash test: the catalogue itself must build the right keys, with
// the right category title, socket index, type and side, to arrive at these values. "AND" input 0,
// for example, must equal the UUID computed above for the key ending in
// "Logic.AND.input.0.boolean.top".
TEST(DefaultBlocks, CatalogueCarriesTheIndependentlyComputedIdentifiers)
{
    // Same computation as above, for the keys the catalogue must produce.
    struct Case {
        const char* block;
        const char* socket; // "block", "output" or the input index
        const char* uuid;
    };
    const Case cases[] = {
        {"Number", "block", "28B878BD-1BDE-57AB-B05D-5038CE97E2D4"},
        {"Number", "output", "CC20DEAD-C8B3-5219-B357-840B7E775FE8"},
        {"Add", "block", "A328DEEF-0975-5477-ABB1-E811F6360B24"},
        {"Add", "0", "5D23D830-EECC-54E1-AB86-719B197413E7"},
        {"Add", "1", "3DFF3223-F4E7-5ACA-AD0C-F0703D24EA24"},
        {"Add", "output", "982321C8-06A6-5D7E-A56F-7D2E37DDD65E"},
        {"Subtract", "0", "26E69A23-9743-559A-9A6A-34B0395D7F73"},
        {"AND", "0", "F4A7CC8F-FBDC-588B-B20F-7C9D924712C7"},
        {"Greater Than Or Equal", "block", "72F1645F-A2E1-52B2-9898-89F3F9DA06F1"},
        {"power_of_two", "block", "D5D0ACA7-8A65-57E5-A9C6-C44B8B11448B"},
        {"Color", "0", "D15F932E-5123-59C3-89DA-AE210FAA96C9"},
    };
    // Built once for all the cases, since the pointers from findByName refer to definitions held
    // inside it.
    const DefaultBlocks blocks;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.block) + " " + c.socket);
        const BlockDefinition* definition = findByName(blocks, c.block);
        // ASSERT leaves the test at once, so a missing block is reported by name in the trace
        // instead of being dereferenced below.
        ASSERT_NE(definition, nullptr);
        const std::string socket = c.socket;
        Uuid actual;
        // The two words have to be ruled out before the last branch, because std::stoul throws on
        // text that does not start with a number; at() likewise throws when the block has fewer
        // inputs than the case expects.
        if (socket == "block")
            actual = definition->id();
        else if (socket == "output")
            actual = definition->outputSocket()->id;
        else
            actual = definition->inputSockets().at(std::stoul(socket)).id;
        EXPECT_EQ(actual.toString(), c.uuid);
    }
}

// Blocks and sockets share one pool here, so a socket that took the identifier of a block, or of a
// socket on another block, is caught as well as two equal blocks.
TEST(DefaultBlocks, EveryIdentifierIsDistinctAndShapedAsVersionFive)
{
    const DefaultBlocks blocks;
    std::vector<Uuid> identifiers;
    for (const auto& [key, definition] : blocks.definitionMap()) {
        // The map key and the definition's own identifier are stored separately, and lookups by
        // key rely on the two being the same.
        EXPECT_EQ(key, definition.id());
        identifiers.push_back(definition.id());
        for (const Socket& socket : definition.inputSockets())
            identifiers.push_back(socket.id);
        identifiers.push_back(definition.outputSocket()->id);
    }
    // 31 blocks with one output each, and 38 inputs: 10 on the arithmetic operators, 10 on the
    // comparisons, 4 on AND and OR, 5 on the functions, 2 on Fraction, 2 on the powers, 3 on the
    // roots, and 1 each on Grouping and Color. Adding a block or a socket means changing these
    // numbers.
    EXPECT_EQ(identifiers.size(), 31U + 38U + 31U);
    // A set drops repeats, so its size falls below the vector's as soon as two identifiers are
    // equal.
    EXPECT_EQ(std::set<Uuid>(identifiers.begin(), identifiers.end()).size(), identifiers.size());
    for (const Uuid& id : identifiers) {
        SCOPED_TRACE(id.toString());
        // The version is the high half of byte 6: 0x5F >> 4 gives 5.
        EXPECT_EQ(id.bytes()[6] >> 4, 5);
        // The variant is the top two bits of byte 8: 0x81 is 10000001 in binary, and shifting
        // right by 6 leaves 10.
        EXPECT_EQ(id.bytes()[8] >> 6, 0b10);
    }
}

// Identifiers drawn at random, or taken from a counter that runs on between instances, would make
// the two maps differ. Comparing whole maps also covers colors, labels and sockets.
TEST(DefaultBlocks, SeparateBuildsAreIdentical)
{
    EXPECT_EQ(DefaultBlocks().definitionMap(), DefaultBlocks().definitionMap());
}

TEST(DefaultBlocks, StableIdentifiersRekeyADefinitionAndKeepEverythingElse)
{
    // An "Add" unlike the built-in one in all but category, name and socket
    // sides, so it must come out with the built-in Add's identifiers (the
    // independently computed values above) and nothing else of it.
    const Uuid plugged = Uuid::random();
    // The sides must be left then right, because side, type and index all enter the socket key.
    // The first input is plugged and the second is free, so both states of connectedNodeID have to
    // come through the rekeying.
    const std::vector<Socket> inputs{
        Socket{Uuid::random(), SocketType::expression, SocketPosition::left, plugged},
        Socket{Uuid::random(), SocketType::expression, SocketPosition::right, std::nullopt},
    };
    const Socket output{Uuid::random(), SocketType::expression, SocketPosition::bottom, Uuid::random()};
    struct Case {
        const char* name;
        std::optional<Socket> output;
        // Empty means that the result must have no output socket, not merely that its identifier
        // goes unchecked.
        std::optional<const char*> expectedOutputID;
    };
    const Case cases[] = {
        {"with a plugged-in output socket", output, "982321C8-06A6-5D7E-A56F-7D2E37DDD65E"},
        {"without an output socket", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Color, shape, node, label, root degree and exponent are deliberately not those of the
        // built-in Add, so a result copied from the catalogue instead of from the argument would
        // fail the comparison at the end.
        const BlockDefinition original(Uuid::random(), "Add", BlockCategory::operators, BlockColor::srgb(0.1, 0.2, 0.3),
                                       BlockShape::pill, inputs, c.output, NodeType::function(MathFunction::sin), "",
                                       7, 9);
        const BlockDefinition rekeyed = DefaultBlocks::stableIdentifiers(original);

        EXPECT_EQ(rekeyed.id().toString(), "A328DEEF-0975-5477-ABB1-E811F6360B24");
        // Guards the indexing in the next two checks and in the restoring loop, which reads
        // inputs[index] for each returned socket.
        ASSERT_EQ(rekeyed.inputSockets().size(), 2U);
        EXPECT_EQ(rekeyed.inputSockets()[0].id.toString(), "5D23D830-EECC-54E1-AB86-719B197413E7");
        EXPECT_EQ(rekeyed.inputSockets()[1].id.toString(), "3DFF3223-F4E7-5ACA-AD0C-F0703D24EA24");
        // Presence is compared first, on its own; the identifier check below runs only when both
        // sides have a value, and would otherwise skip a lost or an invented socket silently.
        EXPECT_EQ(rekeyed.outputSocket().has_value(), c.expectedOutputID.has_value());
        if (rekeyed.outputSocket() && c.expectedOutputID) {
            EXPECT_EQ(rekeyed.outputSocket()->id.toString(), *c.expectedOutputID);
        }

        // Put the old identifiers back: what remains must be the original.
        std::vector<Socket> restoredInputs = rekeyed.inputSockets();
        for (std::size_t index = 0; index < restoredInputs.size(); ++index)
            restoredInputs[index].id = inputs[index].id;
        std::optional<Socket> restoredOutput = rekeyed.outputSocket();
        if (restoredOutput)
            restoredOutput->id = output.id;
        // Comparing a whole definition, not field by field, checks everything that its equality
        // covers, including the sockets' types, sides and plugged-in nodes.
        EXPECT_EQ(BlockDefinition(original.id(), rekeyed.name(), rekeyed.category(), rekeyed.color(),
                                  rekeyed.shape(), restoredInputs, restoredOutput, rekeyed.astNode(), rekeyed.label(),
                                  rekeyed.rootDegree(), rekeyed.powerExponent()),
                  original);

        // Rekeying twice changes nothing, since the identifiers follow from category, name and
        // sockets and not from the identifiers already there.
        EXPECT_EQ(DefaultBlocks::stableIdentifiers(rekeyed), rekeyed);
    }
}

// One row of the expected catalogue. Identifiers are left out because the test derives them from
// the row itself, through the key functions.
struct Expected {
    const char* name;
    BlockCategory category;
    BlockShape shape;
    NodeType astNode;
    const char* label; // UTF-8 bytes spelled out
    std::vector<std::pair<SocketType, SocketPosition>> inputs;
    // Not optional, unlike in a BlockDefinition: each built-in block is expected to have an
    // output.
    std::pair<SocketType, SocketPosition> output;
    // Set for the root blocks only, as powerExponent is for the power blocks; elsewhere the
    // definition must hold no value, which is not the same as zero.
    std::optional<std::int64_t> rootDegree;
    std::optional<std::int64_t> powerExponent;
};

TEST(DefaultBlocks, DefinesTheThirtyOneBuiltInBlocks)
{
    using C = BlockCategory;
    using N = NodeType;
    using T = SocketType;
    using P = SocketPosition;
    // Short names for the sockets that recur in the table; the letter at the end is the side the
    // socket sits on.
    const std::pair exprL{T::expression, P::left};
    const std::pair exprR{T::expression, P::right};
    const std::pair exprT{T::expression, P::top};
    const std::pair exprB{T::expression, P::bottom};
    const std::pair boolT{T::boolean, P::top};
    const std::pair boolB{T::boolean, P::bottom};
    const std::vector binary{exprL, exprR};
    // The element type is written out here because an empty vector gives the compiler nothing to
    // deduce it from, as it can for binary.
    const std::vector<std::pair<T, P>> none;
    // The order of the rows does not matter, since blocks are found by name, but the order of the
    // inputs within a row does: the index is part of the socket's key. The two trailing values are
    // root degree and power exponent, and {} stands for none.
    const Expected expected[] = {
        {"Number", C::numbers, BlockShape::rounded, N::number(), "5", none, {T::number, P::bottom}, {}, {}},
        {"Variable X", C::variables, BlockShape::rounded, N::variable(), "x", none, {T::variable, P::bottom}, {}, {}},
        {"Variable Y", C::variables, BlockShape::rounded, N::variable(), "y", none, {T::variable, P::bottom}, {}, {}},
        {"Variable Z", C::variables, BlockShape::rounded, N::variable(), "z", none, {T::variable, P::bottom}, {}, {}},
        {"Pi", C::constants, BlockShape::rounded, N::constant(MathConstant::pi), "\xCF\x80", none, exprB, {}, {}},
        {"E", C::constants, BlockShape::rounded, N::constant(MathConstant::e), "e", none, exprB, {}, {}},
        {"Add", C::operators, BlockShape::rounded, N::arithmeticOperator(ArithmeticOperator::add), "+", binary, exprB,
         {}, {}},
        {"Subtract", C::operators, BlockShape::rounded, N::arithmeticOperator(ArithmeticOperator::subtract),
         "\xE2\x88\x92", binary, exprB, {}, {}},
        {"Multiply", C::operators, BlockShape::rounded, N::arithmeticOperator(ArithmeticOperator::multiply),
         "\xC3\x97", binary, exprB, {}, {}},
        {"Divide", C::operators, BlockShape::rounded, N::arithmeticOperator(ArithmeticOperator::divide), "\xC3\xB7",
         binary, exprB, {}, {}},
        {"Modulo", C::operators, BlockShape::rounded, N::arithmeticOperator(ArithmeticOperator::modulo), "%", binary,
         exprB, {}, {}},
        {"Equals", C::logicOperators, BlockShape::puzzleLeft, N::booleanOperator(BooleanOperator::equals), "==",
         binary, boolB, {}, {}},
        {"Greater Than", C::logicOperators, BlockShape::puzzleLeft, N::booleanOperator(BooleanOperator::greaterThan),
         ">", binary, boolB, {}, {}},
        {"Less Than", C::logicOperators, BlockShape::puzzleLeft, N::booleanOperator(BooleanOperator::lessThan), "<",
         binary, boolB, {}, {}},
        {"Greater Than Or Equal", C::logicOperators, BlockShape::puzzleLeft,
         N::booleanOperator(BooleanOperator::greaterThanOrEqual), "\xE2\x89\xA5", binary, boolB, {}, {}},
        {"Less Than Or Equal", C::logicOperators, BlockShape::puzzleLeft,
         N::booleanOperator(BooleanOperator::lessThanOrEqual), "\xE2\x89\xA4", binary, boolB, {}, {}},
        {"AND", C::logicOperators, BlockShape::puzzleLeft, N::booleanOperator(BooleanOperator::and_), "AND",
         {boolT, boolB}, boolB, {}, {}},
        {"OR", C::logicOperators, BlockShape::puzzleLeft, N::booleanOperator(BooleanOperator::or_), "OR",
         {boolT, boolB}, boolB, {}, {}},
        {"Sin", C::functions, BlockShape::rounded, N::function(MathFunction::sin), "sin", {exprL}, exprB, {}, {}},
        {"Cos", C::functions, BlockShape::rounded, N::function(MathFunction::cos), "cos", {exprL}, exprB, {}, {}},
        {"Tan", C::functions, BlockShape::rounded, N::function(MathFunction::tan), "tan", {exprL}, exprB, {}, {}},
        {"Log", C::functions, BlockShape::rounded, N::function(MathFunction::log), "log", {exprL}, exprB, {}, {}},
        {"Ln", C::functions, BlockShape::rounded, N::function(MathFunction::ln), "ln", {exprL}, exprB, {}, {}},
        {"Fraction", C::structures, BlockShape::rounded, N::fraction(), "\xE2\x88\x95", {exprT, exprB}, exprB, {}, {}},
        {"power_of_two", C::structures, BlockShape::rounded, N::power(), "\xC2\xB2", {exprL}, exprB, {}, 2},
        {"power_of_three", C::structures, BlockShape::rounded, N::power(), "\xC2\xB3", {exprL}, exprB, {}, 3},
        {"square_root", C::structures, BlockShape::rounded, N::root(), "\xE2\x88\x9A", {exprR}, exprB, 2, {}},
        {"cube_root", C::structures, BlockShape::rounded, N::root(), "\xE2\x88\x9B", {exprR}, exprB, 3, {}},
        {"fourth_root", C::structures, BlockShape::rounded, N::root(), "\xE2\x88\x9C", {exprR}, exprB, 4, {}},
        {"Grouping", C::structures, BlockShape::rounded, N::grouping(), "", {exprL}, exprB, {}, {}},
        {"Color", C::colors, BlockShape::rounded, N::color(), "Color", {boolB}, exprB, {}, {}},
    };

    const DefaultBlocks blocks;
    // The lookups below would notice a missing block but not an extra one; the equal count closes
    // that gap.
    ASSERT_EQ(blocks.definitionMap().size(), std::size(expected));
    for (const Expected& row : expected) {
        SCOPED_TRACE(row.name);
        const BlockDefinition* definition = findByName(blocks, row.name);
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->category(), row.category);
        EXPECT_EQ(definition->shape(), row.shape);
        EXPECT_EQ(definition->astNode(), row.astNode);
        EXPECT_EQ(definition->label(), row.label);
        // Blocks are expected to take their category's default color, so the table has no color
        // column.
        EXPECT_EQ(definition->color(), defaultColor(row.category));
        EXPECT_EQ(definition->rootDegree(), row.rootDegree);
        EXPECT_EQ(definition->powerExponent(), row.powerExponent);
        // Must stop the test on a mismatch, because the loop indexes the definition's sockets by
        // the row's count.
        ASSERT_EQ(definition->inputSockets().size(), row.inputs.size());
        for (std::size_t index = 0; index < row.inputs.size(); ++index) {
            const Socket& socket = definition->inputSockets()[index];
            EXPECT_EQ(std::pair(socket.type, socket.position), row.inputs[index]) << "input " << index;
            // A catalogue block is a template, so nothing may be plugged into it yet.
            EXPECT_EQ(socket.connectedNodeID, std::nullopt);
            // The key is built from the expected row rather than from the definition, so a wrong
            // type, side or index in the catalogue cannot cancel itself out.
            EXPECT_EQ(socket.id, DefaultBlocks::uuidFromKey(DefaultBlocks::inputSocketKey(
                                     row.category, row.name, index, socket.type, socket.position)));
        }
        const Socket& output = *definition->outputSocket();
        EXPECT_EQ(std::pair(output.type, output.position), row.output);
        EXPECT_EQ(output.id, DefaultBlocks::uuidFromKey(DefaultBlocks::outputSocketKey(row.category, row.name,
                                                                                       output.type, output.position)));
        // Only category and name go into a block's key, so two blocks in the same category must
        // not share a name, and renaming one changes its identifier.
        EXPECT_EQ(definition->id(), DefaultBlocks::uuidFromKey(DefaultBlocks::blockKey(row.category, row.name)));
    }
}

// These strings are the input of the hash: any change to a separator, title or spelling gives the
// blocks and sockets new identifiers.
TEST(DefaultBlocks, KeysFollowTheGrammarWithTitlesAndNamesVerbatim)
{
    // The category appears by its title, "Logic", not by the enumerator's name, and the spaces in
    // the block name stay.
    EXPECT_EQ(DefaultBlocks::blockKey(BlockCategory::logicOperators, "Less Than Or Equal"),
              "quorvane.default-blocks.v1.Logic.Less Than Or Equal.block");
    // Index 12 shows that the number is written in plain decimal without padding, and operator_
    // that the trailing underscore of the enumerator does not reach the key.
    EXPECT_EQ(DefaultBlocks::inputSocketKey(BlockCategory::structures, "power_of_two", 12, SocketType::operator_,
                                            SocketPosition::right),
              "quorvane.default-blocks.v1.Structures.power_of_two.input.12.operator.right");
    // An output key carries no index, as a block has at most one output.
    EXPECT_EQ(DefaultBlocks::outputSocketKey(BlockCategory::colors, "Color", SocketType::expression,
                                             SocketPosition::bottom),
              "quorvane.default-blocks.v1.Colors.Color.output.expression.bottom");
}

TEST(DefaultBlocks, PaletteSectionsArrangeEveryBlockOnceInItsOwnCategory)
{
    const DefaultBlocks blocks;
    const auto sections = blocks.paletteSections();
    ASSERT_TRUE(sections.has_value());

    std::vector<std::pair<BlockCategory, std::int64_t>> categoriesAndOrders;
    // A multiset keeps repeats, so a name listed in two sections still counts twice in the size
    // check below.
    std::multiset<std::string> listed;
    for (const PaletteSectionConfig& section : *sections) {
        SCOPED_TRACE(std::string(title(section.category)));
        categoriesAndOrders.emplace_back(section.category, section.order);
        EXPECT_TRUE(section.isVisible);
        for (const std::string& name : section.blockOrder) {
            listed.insert(name);
            const BlockDefinition* definition = findByName(blocks, name);
            ASSERT_NE(definition, nullptr) << name;
            EXPECT_EQ(definition->category(), section.category) << name;
        }
    }
    using C = BlockCategory;
    // Pins the list order as well as the numbers: 2 is not used, and 8 is used twice, which the
    // sorting check at the end depends on.
    EXPECT_EQ(categoriesAndOrders, (std::vector<std::pair<BlockCategory, std::int64_t>>{
                                       {C::numbers, 1}, {C::variables, 3}, {C::operators, 4}, {C::structures, 5},
                                       {C::functions, 6}, {C::logicOperators, 7}, {C::colors, 8}, {C::constants, 8}}));
    // 31 entries, 31 distinct names, and each of them found in the catalogue: together these mean
    // that no block is missing or listed twice.
    EXPECT_EQ(listed.size(), 31U);
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), 31U);

    // Positions follow the list checked above: 0 is numbers, 5 is logicOperators and 6 is colors.
    EXPECT_EQ((*sections)[0].layout, PaletteSectionLayout::grid(3));
    EXPECT_EQ((*sections)[6].layout, PaletteSectionLayout::list());
    EXPECT_EQ((*sections)[5].blockOrder,
              (std::vector<std::string>{"Equals", "Less Than", "Less Than Or Equal", "Greater Than",
                                        "Greater Than Or Equal", "AND", "OR"}));

    // Sorted by order, the two sections at 8 keep colors ahead of constants.
    const auto sorted = PaletteConfiguration{*sections}.sortedBlocks(blocks.blockDefinitions());
    ASSERT_EQ(sorted.size(), 8U);
    EXPECT_EQ(sorted[6].section.category, C::colors);
    EXPECT_EQ(sorted[7].section.category, C::constants);
    std::vector<std::string> logicNames;
    // The blocks must come back in the section's blockOrder, whatever order the definitions were
    // handed over in.
    for (const auto& definition : sorted[5].blocks)
        logicNames.push_back(definition.name());
    EXPECT_EQ(logicNames, (*sections)[5].blockOrder);
}

} // namespace
} // namespace quorvane
