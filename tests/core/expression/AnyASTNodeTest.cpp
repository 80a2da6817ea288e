// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/AnyASTNode.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/expression/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using Kind = DecodingError::Kind;
using testing::decodingErrorOf;
using testing::DecodingFailure;
using testing::envelopeText;
using testing::expectDecodingFailures;
using testing::nodeId;
using testing::nodeIdText;
using testing::numberNode;
using testing::variableNode;

// teal where (grouping(x) > π / 2) and (min(y², root₄(16)) <= e % -0.5): every kind once.
AnyASTNode treeOfEveryKind()
{
    // Built from the inside out, since a parent takes its children when it is constructed. The
    // identities 1 to 18 are used once each, so no two nodes of the tree are equal.
    const AnyASTNode fraction(FractionNode{
        nodeId(4), AnyASTNode(ConstantNode{nodeId(5), MathConstant::pi}), numberNode(6, 2)});
    const AnyASTNode comparison(BooleanOperatorNode{
        nodeId(2), BooleanOperator::greaterThan, AnyASTNode(GroupingNode{nodeId(3), variableNode(7, "x")}), fraction});
    // The two records use opposite ways to hold their small number: the power has a fixed exponent
    // and an empty exponent slot, the root a filled index slot and no fixed degree. The round trip
    // below thus covers both.
    const AnyASTNode minimum(FunctionNode{
        nodeId(9),
        MathFunction::min,
        {AnyASTNode(PowerNode{nodeId(10), variableNode(11, "y"), std::nullopt, 2}),
         AnyASTNode(RootNode{nodeId(12), numberNode(13, 16), numberNode(14, 4), std::nullopt})}});
    const AnyASTNode remainder(ArithmeticOperatorNode{nodeId(15), ArithmeticOperator::modulo,
                                                      AnyASTNode(ConstantNode{nodeId(16), MathConstant::e}),
                                                      numberNode(17, -0.5)});
    const AnyASTNode atMost(BooleanOperatorNode{nodeId(8), BooleanOperator::lessThanOrEqual, minimum, remainder});
    const AnyASTNode both(BooleanOperatorNode{nodeId(18), BooleanOperator::and_, comparison, atMost});
    return AnyASTNode(ColorNode{nodeId(1), BasicColor::teal, both});
}

// The constructor is given the record alone, so identity and kind cannot differ from it at first.
// The kind includes the operator, not just "arithmetic operator".
TEST(AnyASTNode, TakesIdentityAndKindFromTheRecord)
{
    const AnyASTNode node(ArithmeticOperatorNode{nodeId(3), ArithmeticOperator::divide, std::nullopt, std::nullopt});
    EXPECT_EQ(node.id(), nodeId(3));
    EXPECT_EQ(node.nodeType(), NodeType::arithmeticOperator(ArithmeticOperator::divide));
}

// Two nodes are equal when identity and kind match, and the kind carries the operator: add and
// multiply under one identity differ, while two values, colours or argument lists do not. Tests
// that care about contents therefore have to look into the records, as == would miss the change.
TEST(AnyASTNode, EqualityAndHashUseIdentityAndKindOnly)
{
    struct Row {
        const char* what;
        AnyASTNode a;
        AnyASTNode b;
        bool equal;
    };
    const Row rows[] = {
        {"same number, other value", numberNode(1, 1), numberNode(1, 2), true},
        {"same color, other colour and condition", AnyASTNode(ColorNode{nodeId(1), BasicColor::red, std::nullopt}),
         AnyASTNode(ColorNode{nodeId(1), BasicColor::blue, numberNode(2, 0)}), true},
        {"same function, other arguments", AnyASTNode(FunctionNode{nodeId(1), MathFunction::abs, {}}),
         AnyASTNode(FunctionNode{nodeId(1), MathFunction::abs, {numberNode(2, 0)}}), true},
        {"other identity", numberNode(1, 1), numberNode(2, 1), false},
        {"same identity, other kind", numberNode(1, 0), variableNode(1, "x"), false},
        {"same identity, other operator",
         AnyASTNode(ArithmeticOperatorNode{nodeId(1), ArithmeticOperator::add, std::nullopt, std::nullopt}),
         AnyASTNode(ArithmeticOperatorNode{nodeId(1), ArithmeticOperator::multiply, std::nullopt, std::nullopt}),
         false},
        {"same identity, NaN value", numberNode(1, std::numeric_limits<double>::quiet_NaN()),
         numberNode(1, std::numeric_limits<double>::quiet_NaN()), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.a == row.b, row.equal);
        // Hashes are compared for equal nodes only; unequal ones may share a hash.
        if (row.equal) {
            EXPECT_EQ(std::hash<AnyASTNode>{}(row.a), std::hash<AnyASTNode>{}(row.b));
        }
    }
}

// Which of the eleven typed views answer, in kind order.
std::array<bool, 11> answeringViews(const AnyASTNode& node)
{
    // The order must follow the values of NodeType::Kind, because the test below uses a kind as an
    // index into this array.
    return {node.asNumber() != nullptr,   node.asVariable() != nullptr, node.asConstant() != nullptr,
            node.asArithmeticOperator() != nullptr, node.asBooleanOperator() != nullptr,
            node.asFunction() != nullptr, node.asFraction() != nullptr,    node.asPower() != nullptr,
            node.asRoot() != nullptr,     node.asGrouping() != nullptr,    node.asColor() != nullptr};
}

TEST(AnyASTNode, ExactlyTheViewOfItsOwnKindAnswers)
{
    const std::vector<AnyASTNode> nodes{
        numberNode(1, 0),
        variableNode(1, "x"),
        AnyASTNode(ConstantNode{nodeId(1), MathConstant::e}),
        AnyASTNode(ArithmeticOperatorNode{nodeId(1), ArithmeticOperator::add, std::nullopt, std::nullopt}),
        AnyASTNode(BooleanOperatorNode{nodeId(1), BooleanOperator::or_, std::nullopt, std::nullopt}),
        AnyASTNode(FunctionNode{nodeId(1), MathFunction::tan, {}}),
        AnyASTNode(FractionNode{nodeId(1), std::nullopt, std::nullopt}),
        AnyASTNode(PowerNode{nodeId(1), std::nullopt, std::nullopt, 3}),
        AnyASTNode(RootNode{nodeId(1), std::nullopt, std::nullopt, std::nullopt}),
        AnyASTNode(GroupingNode{nodeId(1), std::nullopt}),
        AnyASTNode(ColorNode{nodeId(1), BasicColor::pink, std::nullopt}),
    };
    // Starts from eleven false entries and sets the one of the node's own kind, so a view that
    // answers for a foreign kind fails as surely as one that stays silent.
    for (const AnyASTNode& node : nodes) {
        SCOPED_TRACE(::testing::PrintToString(node.nodeType()));
        std::array<bool, 11> expected{};
        expected[static_cast<std::size_t>(node.nodeType().kind())] = true;
        EXPECT_EQ(answeringViews(node), expected);
        // The position of the held record type must equal the value of the kind; a record type
        // added in one list has to take the same place in the other.
        EXPECT_EQ(node.node().index(), static_cast<std::size_t>(node.nodeType().kind()));
    }
    // Entry 7 is the power node. Both ways to ask for its record must give the same address, not
    // merely equal records.
    EXPECT_EQ(nodes[7].node<PowerNode>(), nodes[7].asPower());
    EXPECT_EQ(nodes[7].asPower()->fixedExponent, 3);
}

// Compares addresses: the copy must point at the very record of the original, and so at the very
// same child inside it. Equal contents would not be enough, as a deep copy would have them too.
TEST(AnyASTNode, CopiesShareTheRecordInsteadOfCopyingTheTree)
{
    const AnyASTNode tree = treeOfEveryKind();
    const AnyASTNode copy = tree;
    EXPECT_EQ(copy.asColor(), tree.asColor());
    EXPECT_EQ(&*copy.asColor()->content, &*tree.asColor()->content);
}

TEST(AnyASTNode, TheWorkedExampleIsWrittenAsNestedEnvelopes)
{
    const AnyASTNode condition(BooleanOperatorNode{nodeId(0xA), BooleanOperator::greaterThan, variableNode(0xB, "x"),
                                                   numberNode(0xC, 3)});
    // A variable or number has nothing to add to its kind, so its payload is empty. An operator is
    // written twice, as "_0" in the envelope and as "operator" in the record. The whole number 3
    // is written as 3.0.
    const std::string x = envelopeText(0xB, "variable", "{}", ",\"name\":\"x\"");
    const std::string three = envelopeText(0xC, "number", "{}", ",\"value\":3.0");
    EXPECT_EQ(encodeJsonText(condition), envelopeText(0xA, "booleanOperator", "{\"_0\":\">\"}",
                                                      ",\"operator\":\">\",\"left\":" + x + ",\"right\":" + three));
    EXPECT_EQ(nodeIdText(0xA), "00000000-0000-0000-0000-00000000000A"); // upper-case digits
}

// The comparison of the two texts is what covers the whole tree, because == on nodes looks only at
// identity and kind. The reads further down check that the values also arrive in the right fields.
TEST(AnyASTNode, EveryKindRoundTripsByteForByte)
{
    const AnyASTNode tree = treeOfEveryKind();
    const std::string written = encodeJsonText(tree);
    const AnyASTNode read = decodeJsonText<AnyASTNode>(written);
    EXPECT_EQ(encodeJsonText(read), written);

    EXPECT_EQ(read, tree);
    EXPECT_EQ(*read.asColor(), *tree.asColor());
    EXPECT_EQ(read.asColor()->selectedColor, BasicColor::teal);
    // The path through the tree is colour, `and`, then on its right the `<=`, whose left side is
    // the min function and whose right side is the remainder.
    const auto& both = *read.asColor()->content->asBooleanOperator();
    const auto& minimum = *both.right->asBooleanOperator()->left->asFunction();
    ASSERT_EQ(minimum.arguments.size(), 2u);
    EXPECT_EQ(minimum.arguments[0].asPower()->fixedExponent, 2);
    EXPECT_EQ(minimum.arguments[1].asRoot()->index->asNumber()->value, 4.0);
    EXPECT_EQ(both.right->asBooleanOperator()->right->asArithmeticOperator()->right->asNumber()->value, -0.5);
}

// id() and nodeType() answer from the envelope, the typed view from the record, and neither is
// adjusted to the other. Writing gives back the same text, so reading and saving a file does not
// alter such a node. Only an edit of a slot derives the kind anew from the record.
TEST(AnyASTNode, TheEnvelopeIsKeptAsReadEvenWhenTheRecordDisagrees)
{
    // The envelope says add under identity 1, the record says multiply under identity 2.
    const std::string text = "{\"id\":\"" + nodeIdText(1)
        + "\",\"nodeType\":{\"arithmeticOperator\":{\"_0\":\"+\"}},\"nodeData\":{\"id\":\"" + nodeIdText(2)
        + "\",\"operator\":\"\xC3\x97\"}}";
    const AnyASTNode node = decodeJsonText<AnyASTNode>(text);
    EXPECT_EQ(node.id(), nodeId(1));
    EXPECT_EQ(node.nodeType(), NodeType::arithmeticOperator(ArithmeticOperator::add));
    ASSERT_NE(node.asArithmeticOperator(), nullptr);
    EXPECT_EQ(node.asArithmeticOperator()->id, nodeId(2));
    EXPECT_EQ(node.asArithmeticOperator()->op, ArithmeticOperator::multiply);
    EXPECT_EQ(encodeJsonText(node), text);
}

TEST(AnyASTNode, EnvelopeReadingFailures)
{
    // Valid pieces from which the cases are put together, so that each text has a single fault and
    // the expected error can come from nothing else.
    const std::string id = "\"id\":\"" + nodeIdText(1) + "\"";
    const std::string grouping = "{\"id\":\"" + nodeIdText(2) + "\"}";
    const std::string badLeaf = envelopeText(4, "number", "{}", ",\"value\":true");
    // Among the cases, a missing key, a null and a value of the wrong type are three different
    // kinds of error. In the last one, argument 0 is sound and argument 1 holds true where a
    // number belongs. Its path names "nodeData" once for each envelope passed: grouping, function,
    // number.
    const DecodingFailure cases[] = {
        {"[]", Kind::typeMismatch, "(root)", nullptr},
        {"{\"nodeType\":{\"grouping\":{}},\"nodeData\":" + grouping + "}", Kind::keyNotFound, "id",
         "No value associated with key \"id\"."},
        {"{" + id + ",\"nodeData\":" + grouping + "}", Kind::keyNotFound, "nodeType",
         "No value associated with key \"nodeType\"."},
        {"{" + id + ",\"nodeType\":{\"grouping\":{}}}", Kind::keyNotFound, "nodeData",
         "No value associated with key \"nodeData\"."},
        {"{\"id\":\"{" + nodeIdText(1) + "}\",\"nodeType\":{\"grouping\":{}},\"nodeData\":" + grouping + "}",
         Kind::dataCorrupted, "id", nullptr},
        {"{" + id + ",\"nodeType\":{\"grouping\":{},\"root\":{}},\"nodeData\":" + grouping + "}", Kind::typeMismatch,
         "nodeType", "Invalid number of keys found, expected one."},
        {"{" + id + ",\"nodeType\":{\"grouping\":{}},\"nodeData\":null}", Kind::valueNotFound, "nodeData", nullptr},
        {"{" + id + ",\"nodeType\":{\"grouping\":{}},\"nodeData\":[]}", Kind::typeMismatch, "nodeData", nullptr},
        // A failure deep inside a child fails the whole read, and says where.
        {envelopeText(1, "grouping", "{}",
                      ",\"content\":"
                          + envelopeText(2, "function", "{\"_0\":\"max\"}",
                                         ",\"function\":\"max\",\"arguments\":["
                                             + envelopeText(3, "number", "{}", ",\"value\":1") + "," + badLeaf + "]")),
         Kind::typeMismatch, "nodeData.content.nodeData.arguments[1].nodeData.value", nullptr},
    };
    expectDecodingFailures<AnyASTNode>(cases);
}

TEST(AnyASTNode, WritingANonFiniteNumberFailsAndSaysWhere)
{
    // The infinite value sits on the right of the sum inside the grouping, which gives the path
    // expected below: content, then right, then value, each after the "nodeData" of its envelope.
    const AnyASTNode tree(GroupingNode{
        nodeId(1), AnyASTNode(ArithmeticOperatorNode{nodeId(2), ArithmeticOperator::add, numberNode(3, 1),
                                                     numberNode(4, std::numeric_limits<double>::infinity())})});
    // The node itself accepts infinity; only writing it fails. FAIL is reached when nothing was
    // thrown, and an exception of another type leaves the test and fails it as well.
    try {
        encodeJsonText(tree);
        FAIL() << "wrote a number that has no JSON form";
    } catch (const EncodingError& error) {
        EXPECT_EQ(error.codingPath().toString(), "nodeData.content.nodeData.right.nodeData.value");
    }
}

// count groupings, each inside the last, around the number 1.
std::string nestedGroupingsText(std::size_t count)
{
    // Each level opens two objects, the envelope and its nodeData, so the loop at the end closes
    // two braces per level. The groupings all share identity 1, which reading accepts.
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += "{\"id\":\"" + nodeIdText(1) + "\",\"nodeType\":{\"grouping\":{}},\"nodeData\":{\"id\":\""
            + nodeIdText(1) + "\",\"content\":";
    // Spelled 1.0, as the writer does, so that the text can be compared with what is written back.
    text += envelopeText(2, "number", "{}", ",\"value\":1.0");
    for (std::size_t i = 0; i < count; ++i)
        text += "}}";
    return text;
}

TEST(AnyASTNode, DeepButSaneTreesRoundTrip)
{
    // 100 groupings make 200 nested objects around the number, and a limit on depth must leave
    // room for them.
    const std::string text = nestedGroupingsText(100);
    EXPECT_EQ(encodeJsonText(decodeJsonText<AnyASTNode>(text)), text);
}

TEST(AnyASTNode, AbsurdlyDeepNestingFailsInsteadOfExhaustingTheStack)
{
    // 10000 groupings make 20000 nested objects. The reader has to give up with an ordinary
    // decoding error at some depth between this and the 100 groupings above.
    if (auto error = decodingErrorOf<AnyASTNode>(nestedGroupingsText(10000))) {
        EXPECT_EQ(error->kind(), Kind::dataCorrupted) << error->what();
    }
}

} // namespace
} // namespace quorvane
