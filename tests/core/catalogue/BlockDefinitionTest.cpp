// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/BlockDefinition.h"

#include "core/catalogue/CatalogueTestSupport.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/expression/AnyASTNode.h"
#include "core/expression/ArithmeticOperatorNode.h"
#include "core/expression/ColorNode.h"
#include "core/expression/FunctionNode.h"
#include "core/expression/NumberNode.h"
#include "core/expression/PowerNode.h"
#include "core/expression/RootNode.h"
#include "core/expression/VariableNode.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// Builds block definitions through one helper with fixed ids, then tests their defaults, equality
// and hash, their JSON form in both directions, and the empty expression nodes they create.
// Because the ids, name, shape and sockets stay the same from call to call, a difference between
// two helper-built definitions comes only from the arguments a test passes. The JSON tests compare
// whole documents with whole definitions, so they depend on equality covering the fields. The
// colour needs the most care: a named system colour and its red, green and blue components count
// as different values, while JSON stores components only.
const Uuid definitionID = *Uuid::fromString("0A0A0A0A-0A0A-4A0A-8A0A-0A0A0A0A0A0A");
const Uuid inputID = *Uuid::fromString("1B1B1B1B-1B1B-4B1B-8B1B-1B1B1B1B1B1B");
const Uuid outputID = *Uuid::fromString("2C2C2C2C-2C2C-4C2C-8C2C-2C2C2C2C2C2C");

// Leaves the colour empty, so the definition falls back on its category's colour. Label, root
// degree and power exponent stay empty unless passed. The one input and one output socket have
// different ids and sides, which lets later tests change either of them alone.
BlockDefinition definitionOf(BlockCategory category, NodeType astNode, std::optional<std::string> label = {},
                             std::optional<std::int64_t> rootDegree = {},
                             std::optional<std::int64_t> powerExponent = {})
{
    return BlockDefinition(definitionID, "Some Block", category, std::nullopt, BlockShape::rounded,
                           {Socket{inputID, SocketType::expression, SocketPosition::left, std::nullopt}},
                           Socket{outputID, SocketType::expression, SocketPosition::bottom, std::nullopt}, astNode,
                           std::move(label), rootDegree, powerExponent);
}

TEST(BlockDefinition, MissingColourAndLabelTakeTheCategoryColourAndTheName)
{
    // The category alone decides the default colour here: logic operators give plain sRGB
    // components, while numbers give a named system colour.
    const BlockDefinition logic = definitionOf(BlockCategory::logicOperators, NodeType::booleanOperator(BooleanOperator::or_));
    EXPECT_EQ(logic.color(), BlockColor::srgb(0.2, 0.6, 0.4, 1.0));
    EXPECT_EQ(logic.label(), "Some Block");
    EXPECT_EQ(definitionOf(BlockCategory::numbers, NodeType::number()).color(),
              BlockColor::system(BlockColor::System::blue));
    // An empty label is a present value and must stay empty. Testing the string for emptiness
    // instead of the optional for a value would turn this label into "Some Block".
    EXPECT_EQ(definitionOf(BlockCategory::structures, NodeType::grouping(), "").label(), "")
        << "only an absent label falls back on the name";
}

TEST(BlockDefinition, EveryFieldTakesPartInEquality)
{
    const BlockDefinition base = definitionOf(BlockCategory::numbers, NodeType::number(), "5");
    EXPECT_EQ(base, definitionOf(BlockCategory::numbers, NodeType::number(), "5"));
    EXPECT_NE(base, definitionOf(BlockCategory::numbers, NodeType::number(), "6"));
    // The trailing 2 is the root degree. A number block has no use for one, yet it still makes the
    // definitions unequal.
    EXPECT_NE(base, definitionOf(BlockCategory::numbers, NodeType::number(), "5", 2));
    // Copies base through its getters and changes only the colour. The root degree and power
    // exponent are left out of the call because base has neither, so the colour is the sole
    // difference.
    const BlockDefinition recoloured(base.id(), base.name(), base.category(),
                                     BlockColor::srgb(0.0, 122 / 255.0, 1.0), base.shape(), base.inputSockets(),
                                     base.outputSocket(), base.astNode(), base.label());
    EXPECT_NE(base, recoloured) << "the system blue is not its components";
}

TEST(BlockDefinition, WritesItsKeysInOrderAndLeavesAbsentOnesOut)
{
    // A root degree and a power exponent together make no mathematical sense, but they bring both
    // optional keys into the output, so a single document shows the position of every key.
    const BlockDefinition power = definitionOf(BlockCategory::structures, NodeType::power(), "²", 4, 2);
    const Json written = encodeJson(power);
    std::vector<std::string> keys;
    // Iterating over the value yields the keys in the order in which Json keeps them. The expected
    // order is not alphabetical (id, name, category), so a container that sorted its keys would
    // fail here.
    for (const auto& item : written.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "category", "shape", "inputSockets", "outputSocket",
                                              "label", "astNode", "rootDegree", "powerExponent", "colorRed",
                                              "colorGreen", "colorBlue", "colorAlpha"}));
    EXPECT_EQ(written["category"], "Structures");
    EXPECT_EQ(written["label"], "²");
    EXPECT_EQ(written["astNode"], Json::parse(R"({"power":{}})"));
    // The named orange is written as its documented components.
    EXPECT_EQ(written["colorRed"], 1.0);
    // The comparison is exact, without a tolerance, so the writer must pass on the same double
    // that 149 / 255.0 gives, unrounded.
    EXPECT_EQ(written["colorGreen"], 149 / 255.0);
    EXPECT_EQ(written["colorBlue"], 0.0);
    EXPECT_EQ(written["colorAlpha"], 1.0);

    // The counterpart with as little as possible: no sockets at all and neither degree nor
    // exponent.
    const BlockDefinition bare(definitionID, "Pi", BlockCategory::constants, std::nullopt, BlockShape::rounded, {},
                               std::nullopt, NodeType::constant(MathConstant::pi), "π");
    const Json bareJson = encodeJson(bare);
    // Absent values must leave no key behind. A key holding null would fail here, although the
    // reader accepts null for a root degree.
    for (const char* key : {"outputSocket", "rootDegree", "powerExponent"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(bareJson.contains(key));
    }
    // An empty list differs from an absent optional: the key stays and holds an empty array.
    EXPECT_EQ(bareJson["inputSockets"], Json::array());
}

TEST(BlockDefinition, AColourWithoutAJsonFormIsWrittenAsTheCategoryColour)
{
    // JSON has no notation for NaN. One bad component is enough to replace the whole colour: green
    // and blue are a valid 0.0 here, yet they come back as 0.2 and 0.8 from the category colour.
    const BlockDefinition broken(definitionID, "Odd", BlockCategory::colors,
                                 BlockColor::srgb(std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0),
                                 BlockShape::pill, {}, std::nullopt, NodeType::color());
    // Going through text and back gives a colour that can be compared. The original would be no
    // use for that, since NaN is unequal even to itself.
    const BlockDefinition read = decodeJsonText<BlockDefinition>(encodeJsonText(broken));
    EXPECT_EQ(read.color(), BlockColor::srgb(0.6, 0.2, 0.8, 1.0));
}

TEST(BlockDefinition, ReadsBackWithTheColourAsExplicitComponents)
{
    // No colour is passed, so this one comes from the functions category. The root degree of 3
    // checks that an optional number survives the trip as well.
    const BlockDefinition original = definitionOf(BlockCategory::functions, NodeType::function(MathFunction::ln), "ln", 3);
    const BlockDefinition read = decodeJsonText<BlockDefinition>(encodeJsonText(original));
    const BlockColor::Components purple = original.color().components();
    // Comparing read with original would fail, because reading yields plain components where the
    // original holds the category's colour. The expected value therefore repeats each field and
    // spells out only the colour as sRGB.
    const BlockDefinition expected(original.id(), original.name(), original.category(),
                                   BlockColor::srgb(purple.red, purple.green, purple.blue, purple.alpha),
                                   original.shape(), original.inputSockets(), original.outputSocket(),
                                   original.astNode(), original.label(), original.rootDegree(),
                                   original.powerExponent());
    EXPECT_EQ(read, expected);
}

TEST(BlockDefinition, ReadingAppliesNoDefaultsAndReportsTheFirstFailure)
{
    // A document that decodes as it stands and serves as the template for the failures below. It
    // has a null root degree, no outputSocket or powerExponent key, and a "color" key that the
    // reader does not use.
    const std::string valid =
        R"({"id":"0A0A0A0A-0A0A-4A0A-8A0A-0A0A0A0A0A0A","name":"Number","category":"Numbers","shape":"rounded",)"
        R"("inputSockets":[],"label":"5","astNode":{"number":{}},"rootDegree":null,"color":"red",)"
        R"("colorRed":0.25,"colorGreen":0.5,"colorBlue":0.75,"colorAlpha":0.5})";
    const BlockDefinition read = decodeJsonText<BlockDefinition>(valid);
    // An explicit null and a missing key both read as an empty optional: rootDegree shows the
    // first, outputSocket the second.
    EXPECT_EQ(read.rootDegree(), std::nullopt);
    EXPECT_EQ(read.outputSocket(), std::nullopt);
    EXPECT_EQ(read.color(), BlockColor::srgb(0.25, 0.5, 0.75, 0.5)) << "the stray \"color\" key is ignored";

    // Each case replaces one piece of the valid text and names the error kind and coding path that
    // must result. An empty replacement removes the piece.
    struct Case {
        const char* name;
        std::string from, to;
        DecodingError::Kind kind;
        const char* path;
    };
    // Removed pieces take one neighbouring comma with them, so the text stays well-formed JSON and
    // the failure comes from the missing key, not from the parser. The row with both a missing
    // label and astNode set to 7 fixes the reading order: the label is read first, so its
    // keyNotFound wins over the type mismatch.
    const Case cases[] = {
        {"no label", R"("label":"5",)", "", DecodingError::Kind::keyNotFound, "label"},
        {"shape in the wrong case", R"("rounded")", R"("Rounded")", DecodingError::Kind::dataCorrupted, "shape"},
        {"category by case name", R"("Numbers")", R"("numbers")", DecodingError::Kind::dataCorrupted, "category"},
        {"no node kind key", R"({"number":{}})", "{}", DecodingError::Kind::typeMismatch, "astNode"},
        {"label missing before a broken node kind", R"("label":"5","astNode":{"number":{}})", R"("astNode":7)",
         DecodingError::Kind::keyNotFound, "label"},
        {"no alpha", R"(,"colorAlpha":0.5)", "", DecodingError::Kind::keyNotFound, "colorAlpha"},
        {"fractional degree", R"("rootDegree":null)", R"("rootDegree":2.5)", DecodingError::Kind::dataCorrupted,
         "rootDegree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = valid;
        // Only the first match is replaced, so the search text must be specific. The quotes in
        // "Numbers" keep it from matching the block name "Number", which comes earlier.
        const auto at = text.find(c.from);
        // Stops the test when a case no longer matches the template. Without it, replace would get
        // npos as its position and throw std::out_of_range.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        testing::expectDecodingError<BlockDefinition>(text, c.kind, c.path);
    }
}

TEST(BlockDefinition, MakesAFreshEmptyNodeOfItsKind)
{
    // The name only labels failures. The checks after the loop pick cases by index, so inserting
    // or reordering rows means updating those indices.
    struct Case {
        const char* name;
        BlockDefinition definition;
    };
    const Case cases[] = {
        {"number", definitionOf(BlockCategory::numbers, NodeType::number(), "5")},
        {"variable", definitionOf(BlockCategory::variables, NodeType::variable(), "y")},
        {"constant", definitionOf(BlockCategory::constants, NodeType::constant(MathConstant::e))},
        {"arithmetic", definitionOf(BlockCategory::operators, NodeType::arithmeticOperator(ArithmeticOperator::divide))},
        {"boolean", definitionOf(BlockCategory::logicOperators, NodeType::booleanOperator(BooleanOperator::lessThan))},
        {"function", definitionOf(BlockCategory::functions, NodeType::function(MathFunction::tan))},
        {"fraction", definitionOf(BlockCategory::structures, NodeType::fraction())},
        {"power", definitionOf(BlockCategory::structures, NodeType::power(), {}, {}, 3)},
        {"root", definitionOf(BlockCategory::structures, NodeType::root())},
        {"grouping", definitionOf(BlockCategory::structures, NodeType::grouping(), "")},
        {"color", definitionOf(BlockCategory::colors, NodeType::color())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two nodes from the same definition must have different ids, so that a block can be
        // placed more than once without its nodes being confused.
        const AnyASTNode first = c.definition.makeASTNode();
        const AnyASTNode second = c.definition.makeASTNode();
        EXPECT_EQ(first.nodeType(), c.definition.astNode());
        EXPECT_NE(first.id(), second.id());
    }

    // The label "5" is display text and is not parsed: the number starts at 0.0. For a variable,
    // by contrast, the label "y" becomes the name.
    EXPECT_EQ(cases[0].definition.makeASTNode().asNumber()->value, 0.0);
    EXPECT_EQ(cases[1].definition.makeASTNode().asVariable()->name, "y");
    const AnyASTNode divide = cases[3].definition.makeASTNode();
    EXPECT_FALSE(divide.asArithmeticOperator()->left || divide.asArithmeticOperator()->right);
    EXPECT_TRUE(cases[5].definition.makeASTNode().asFunction()->arguments.empty());
    const AnyASTNode cubed = cases[7].definition.makeASTNode();
    // The definition's power exponent of 3 becomes the node's fixed exponent, while the exponent
    // slot itself stays empty. The root below has no degree in its definition, so its fixed degree
    // stays empty too.
    EXPECT_EQ(cubed.asPower()->fixedExponent, 3);
    EXPECT_FALSE(cubed.asPower()->base || cubed.asPower()->exponent);
    EXPECT_EQ(cases[8].definition.makeASTNode().asRoot()->fixedDegree, std::nullopt);
    const AnyASTNode color = cases[10].definition.makeASTNode();
    EXPECT_EQ(color.asColor()->selectedColor, BasicColor::blue);
    EXPECT_FALSE(color.asColor()->content.has_value());
}

TEST(BlockDefinition, HashFollowsEquality)
{
    // Near misses are derived from this value. The helper compares every row with every row,
    // itself included, and the type's own equality decides whether two hashes must match or
    // differ.
    const BlockDefinition base = definitionOf(BlockCategory::numbers, NodeType::number(), "5");
    // Every field as base has it, for building near misses one field at a time.
    auto variant = [&](std::optional<BlockColor> color, std::vector<Socket> inputs, std::optional<Socket> output) {
        return BlockDefinition(base.id(), base.name(), base.category(), color, base.shape(), std::move(inputs),
                               std::move(output), base.astNode(), base.label());
    };
    // Copies of base's sockets with one member changed each, so that the hash must reach inside a
    // socket and not stop at its id.
    Socket occupied = *base.outputSocket();
    occupied.connectedNodeID = *Uuid::fromString("3D3D3D3D-3D3D-4D3D-8D3D-3D3D3D3D3D3D");
    Socket onTheRight = base.inputSockets()[0];
    onTheRight.position = SocketPosition::right;
    // Fills the root degree's place in the call, so that the row for the power exponent differs
    // from base in that field alone.
    const std::optional<std::int64_t> noRootDegree;
    // Zero and negative zero are equal as doubles but differ in their bits, so a hash over raw
    // bits could separate colours that compare equal. The socket rows vary number, side and
    // occupancy, since a hash of the list's length alone would confuse the left input with the
    // right one.
    testing::expectHashFollowsEquality<BlockDefinition>({
        {"base", base},
        {"base, made again", definitionOf(BlockCategory::numbers, NodeType::number(), "5")},
        {"the category colour given explicitly",
         variant(BlockColor::system(BlockColor::System::blue), base.inputSockets(), base.outputSocket())},
        {"the category colour's components", variant(BlockColor::srgb(0.0, 122 / 255.0, 1.0), base.inputSockets(),
                                                      base.outputSocket())},
        {"zero red", variant(BlockColor::srgb(0.0, 0.5, 0.5), base.inputSockets(), base.outputSocket())},
        {"negative zero red", variant(BlockColor::srgb(-0.0, 0.5, 0.5), base.inputSockets(), base.outputSocket())},
        {"the label left to the name", definitionOf(BlockCategory::numbers, NodeType::number())},
        {"the name as label", definitionOf(BlockCategory::numbers, NodeType::number(), "Some Block")},
        {"another label", definitionOf(BlockCategory::numbers, NodeType::number(), "6")},
        {"another category", definitionOf(BlockCategory::constants, NodeType::number(), "5")},
        {"another node kind", definitionOf(BlockCategory::numbers, NodeType::variable(), "5")},
        {"root degree 2", definitionOf(BlockCategory::numbers, NodeType::number(), "5", 2)},
        {"power exponent 2", definitionOf(BlockCategory::numbers, NodeType::number(), "5", noRootDegree, 2)},
        {"no input socket", variant(std::nullopt, {}, base.outputSocket())},
        {"the input on the right", variant(std::nullopt, {onTheRight}, base.outputSocket())},
        {"two inputs", variant(std::nullopt, {base.inputSockets()[0], onTheRight}, base.outputSocket())},
        {"no output socket", variant(std::nullopt, base.inputSockets(), std::nullopt)},
        {"an occupied output socket", variant(std::nullopt, base.inputSockets(), occupied)},
    });
}

} // namespace
} // namespace quorvane
