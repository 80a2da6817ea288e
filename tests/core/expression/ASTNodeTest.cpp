// SPDX-License-Identifier: GPL-3.0-or-later
// The eleven node records: what their equality covers and their JSON payloads.
#include "core/expression/ASTNode.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/expression/AnyASTNode.h"
#include "core/expression/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace quorvane {
namespace {

using Kind = DecodingError::Kind;
using testing::DecodingFailure;
using testing::envelopeText;
using testing::expectDecodingFailures;
using testing::nodeId;
using testing::nodeIdText;
using testing::numberNode;

// One finished comparison. Each record is a different type, so the comparison runs while the row
// is built and only plain results are stored; a single loop can then check every record type.
struct EqualityRow {
    const char* what;
    bool equal;
    // Computed for every row but checked only for pairs expected to be equal, because two
    // different records are allowed to share a hash.
    bool hashesAlike;
    bool expectedEqual;
};

// The constraint admits only node record types, and both arguments must deduce to the same one.
// Record also needs an operator== and a std::hash specialisation, so dropping either from a record
// used here stops the test from compiling.
template<ASTNode Record>
EqualityRow compared(const char* what, const Record& a, const Record& b, bool expectedEqual)
{
    return {what, a == b, std::hash<Record>{}(a) == std::hash<Record>{}(b), expectedEqual};
}

// Pins what identity means for each record. Number, variable, constant, operator and function
// nodes compare their id plus their own value, name, constant, operator or function. Fraction,
// power, root, grouping and color nodes compare the id alone, so even a fixed exponent, a fixed
// degree or the selected colour makes no difference. Code that has to notice a changed child or
// colour therefore cannot rely on ==.
TEST(ASTNodeRecords, EqualityCoversTheKeyFieldsAndNeverTheChildren)
{
    // NaN is unequal to itself under IEEE rules, so a number node holding it is expected to differ
    // from a node with the same id and the same NaN.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The two operands differ in both id and value. If a record's equality looked at its children,
    // swapping or dropping these would turn the rows that expect true into failures.
    const AnyASTNode one = numberNode(9, 1);
    const AnyASTNode two = numberNode(8, 2);
    // The row with 0 and -0 tests the hash as well as the equality: the two values compare equal
    // but have different bit patterns, so a hash taken from the raw bits would break the rule that
    // equal records hash alike.
    const EqualityRow rows[] = {
        compared("number, same value", NumberNode{nodeId(1), 2.5}, NumberNode{nodeId(1), 2.5}, true),
        compared("number, other value", NumberNode{nodeId(1), 2.5}, NumberNode{nodeId(1), 3.5}, false),
        compared("number, other id", NumberNode{nodeId(1), 2.5}, NumberNode{nodeId(2), 2.5}, false),
        compared("number, 0 and -0", NumberNode{nodeId(1), 0.0}, NumberNode{nodeId(1), -0.0}, true),
        compared("number, NaN and NaN", NumberNode{nodeId(1), nan}, NumberNode{nodeId(1), nan}, false),
        compared("variable, same name", VariableNode{nodeId(1), "x"}, VariableNode{nodeId(1), "x"}, true),
        compared("variable, other name", VariableNode{nodeId(1), "x"}, VariableNode{nodeId(1), "X"}, false),
        compared("constant, other constant", ConstantNode{nodeId(1), MathConstant::pi},
                 ConstantNode{nodeId(1), MathConstant::e}, false),
        compared("arithmetic, other operands", ArithmeticOperatorNode{nodeId(1), ArithmeticOperator::add, one, two},
                 ArithmeticOperatorNode{nodeId(1), ArithmeticOperator::add, two, std::nullopt}, true),
        compared("arithmetic, other operator", ArithmeticOperatorNode{nodeId(1), ArithmeticOperator::add, {}, {}},
                 ArithmeticOperatorNode{nodeId(1), ArithmeticOperator::subtract, {}, {}}, false),
        compared("boolean, other operands", BooleanOperatorNode{nodeId(1), BooleanOperator::and_, one, {}},
                 BooleanOperatorNode{nodeId(1), BooleanOperator::and_, {}, two}, true),
        compared("boolean, and against or", BooleanOperatorNode{nodeId(1), BooleanOperator::and_, {}, {}},
                 BooleanOperatorNode{nodeId(1), BooleanOperator::or_, {}, {}}, false),
        compared("function, other arguments", FunctionNode{nodeId(1), MathFunction::min, {one, two}},
                 FunctionNode{nodeId(1), MathFunction::min, {}}, true),
        compared("function, other function", FunctionNode{nodeId(1), MathFunction::sin, {}},
                 FunctionNode{nodeId(1), MathFunction::cos, {}}, false),
        compared("fraction, other slots", FractionNode{nodeId(1), one, two}, FractionNode{nodeId(1), two, one}, true),
        compared("fraction, other id", FractionNode{nodeId(1), one, two}, FractionNode{nodeId(2), one, two}, false),
        compared("power, other slots and fixed exponent", PowerNode{nodeId(1), one, two, 2},
                 PowerNode{nodeId(1), {}, {}, std::nullopt}, true),
        compared("root, other slots and fixed degree", RootNode{nodeId(1), one, {}, 3}, RootNode{nodeId(1), {}, two, 4},
                 true),
        compared("grouping, other content", GroupingNode{nodeId(1), one}, GroupingNode{nodeId(1), {}}, true),
        compared("color, other colour and condition", ColorNode{nodeId(1), BasicColor::red, one},
                 ColorNode{nodeId(1), BasicColor::teal, {}}, true),
        compared("color, other id", ColorNode{nodeId(1), BasicColor::red, {}},
                 ColorNode{nodeId(2), BasicColor::red, {}}, false),
    };
    for (const EqualityRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.equal, row.expectedEqual);
        // Equal records must hash alike or unordered containers would lose them. Nothing is asked
        // of unequal pairs, where a collision is legal and a check would make the test depend on
        // the hash values.
        if (row.expectedEqual) {
            EXPECT_TRUE(row.hashesAlike);
        }
    }
}

// Holds the text of one record after one write and after a full round trip, both to be held
// against the same expected string.
struct WritingRow {
    const char* what;
    std::string written;
    std::string expected;
    std::string rewritten; // written, read back and written again
};

// Encodes the bare record rather than an AnyASTNode, so the text is only the payload, without the
// nodeType and nodeData wrapper. Decoding names Record explicitly because the text does not say
// which type it holds.
template<ASTNode Record>
WritingRow written(const char* what, const Record& record, std::string expected)
{
    // Kept in a local because it is both stored in the row and decoded again. An exception from
    // any of these calls leaves the test while the table is still being built, before a row name
    // has been traced.
    const std::string text = encodeJsonText(record);
    return {what, text, std::move(expected), encodeJsonText(decodeJsonText<Record>(text))};
}

TEST(ASTNodeRecords, PayloadsWriteTheirFieldsInOrderAndLeaveAbsentOnesOut)
{
    // Deliberately left without its closing brace. Each row appends its own fields and then the
    // brace, so the number row becomes the id followed by ,"value":3.25} and an empty fraction is
    // just the id and }.
    const std::string id = "{\"id\":\"" + nodeIdText(1) + "\"";
    const AnyASTNode child = numberNode(2, 7);
    // Children appear in their full envelope form even though the outer record is a bare payload.
    // The value 7 is expected as 7.0, since number values keep a decimal part when written.
    const std::string childText = envelopeText(2, "number", "{}", ",\"value\":7.0");
    // Absent slots leave no key behind, neither null nor an empty object, while a function's
    // arguments are written as [] when there are none. Fixed exponents and degrees are integers
    // and carry no decimal part, unlike number values. Key order is part of the expectation
    // because whole strings are compared.
    const WritingRow rows[] = {
        written("number", NumberNode{nodeId(1), 3.25}, id + ",\"value\":3.25}"),
        written("integral number", NumberNode{nodeId(1), 4}, id + ",\"value\":4.0}"),
        written("variable", VariableNode{nodeId(1), "y"}, id + ",\"name\":\"y\"}"),
        written("constant", ConstantNode{nodeId(1), MathConstant::pi}, id + ",\"constant\":\"\xCF\x80\"}"),
        written("empty arithmetic", ArithmeticOperatorNode{nodeId(1), ArithmeticOperator::divide, {}, {}},
                id + ",\"operator\":\"\xC3\xB7\"}"),
        written("arithmetic with a right operand",
                ArithmeticOperatorNode{nodeId(1), ArithmeticOperator::subtract, {}, child},
                id + ",\"operator\":\"-\",\"right\":" + childText + "}"),
        written("full comparison", BooleanOperatorNode{nodeId(1), BooleanOperator::lessThanOrEqual, child, child},
                id + ",\"operator\":\"<=\",\"left\":" + childText + ",\"right\":" + childText + "}"),
        written("function without arguments", FunctionNode{nodeId(1), MathFunction::max, {}},
                id + ",\"function\":\"max\",\"arguments\":[]}"),
        written("function with arguments", FunctionNode{nodeId(1), MathFunction::min, {child, child}},
                id + ",\"function\":\"min\",\"arguments\":[" + childText + "," + childText + "]}"),
        written("empty fraction", FractionNode{nodeId(1), {}, {}}, id + "}"),
        written("fraction with a denominator", FractionNode{nodeId(1), {}, child},
                id + ",\"denominator\":" + childText + "}"),
        written("squared power", PowerNode{nodeId(1), {}, {}, 2}, id + ",\"fixedExponent\":2}"),
        written("full power", PowerNode{nodeId(1), child, child, -3},
                id + ",\"base\":" + childText + ",\"exponent\":" + childText + ",\"fixedExponent\":-3}"),
        written("root with an index", RootNode{nodeId(1), {}, child, std::nullopt},
                id + ",\"index\":" + childText + "}"),
        written("cube root", RootNode{nodeId(1), child, {}, 3}, id + ",\"radicand\":" + childText + ",\"fixedDegree\":3}"),
        written("empty grouping", GroupingNode{nodeId(1), {}}, id + "}"),
        written("grouping", GroupingNode{nodeId(1), child}, id + ",\"content\":" + childText + "}"),
        written("empty color", ColorNode{nodeId(1), BasicColor::teal, {}}, id + ",\"selectedColor\":\"teal\"}"),
        written("color", ColorNode{nodeId(1), BasicColor::gray, child},
                id + ",\"selectedColor\":\"gray\",\"content\":" + childText + "}"),
    };
    for (const WritingRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.written, row.expected);
        // Comparing text instead of records matters here: equality ignores children, so a child
        // lost while reading would still give an equal record, but it shows up as a missing key in
        // the rewritten text.
        EXPECT_EQ(row.rewritten, row.expected);
    }
}

// Reading is more tolerant than writing. Each input is decoded and encoded again, and the result
// shows the canonical form that the tolerated variants collapse into.
TEST(ASTNodeRecords, OptionalFieldsMayBeMissingOrNullAndUnknownKeysAreIgnored)
{
    struct Case {
        std::string read;
        std::string writtenBack;
    };
    const std::string child = envelopeText(2, "number", "{}", ",\"value\":7.0");
    // The operator stands both in the node type and in the payload, so the helper keeps the two in
    // agreement and leaves only the operands to vary. The fields must bring their own leading
    // comma. They are copied into a std::string because a string literal and a string_view cannot
    // be joined with +.
    const auto arithmetic = [](std::string_view fields) {
        return envelopeText(1, "arithmeticOperator", "{\"_0\":\"+\"}", ",\"operator\":\"+\"" + std::string(fields));
    };
    const auto boolean = [](std::string_view fields) {
        return envelopeText(1, "booleanOperator", "{\"_0\":\"or\"}", ",\"operator\":\"or\"" + std::string(fields));
    };
    // Power and root need nothing beyond the id, so their whole field list comes from the row and
    // may be empty.
    const auto power = [](std::string_view fields) { return envelopeText(1, "power", "{}", fields); };
    const auto root = [](std::string_view fields) { return envelopeText(1, "root", "{}", fields); };
    // Fixes the colour to coral, which also makes color("") the expected result for the row that
    // reads "mint": that name is accepted on input and written back as coral.
    const auto color = [](std::string_view fields) {
        return envelopeText(1, "color", "{}", ",\"selectedColor\":\"coral\"" + std::string(fields));
    };
    // A null slot reads the same as a missing one and is dropped on writing. An integer field
    // accepts 3.0 because it has no fractional part, and writes 3. Numbers are normalised, so 4
    // becomes 4.0 and 1e2 becomes 100.0. Keys are case-sensitive: "Name" counts as unknown and is
    // skipped, and the variable takes "z" from "name".
    const Case cases[] = {
        {arithmetic(",\"left\":null,\"right\":" + child), arithmetic(",\"right\":" + child)},
        {arithmetic(",\"right\":null"), arithmetic("")},
        {boolean(",\"left\":" + child + ",\"right\":null"), boolean(",\"left\":" + child)},
        {envelopeText(1, "fraction", "{}", ",\"numerator\":null,\"denominator\":null"),
         envelopeText(1, "fraction", "{}", "")},
        {power(",\"base\":null,\"exponent\":null,\"fixedExponent\":null"), power("")},
        {power(",\"fixedExponent\":3.0"), power(",\"fixedExponent\":3")},
        {root(",\"radicand\":null,\"index\":" + child + ",\"fixedDegree\":null"), root(",\"index\":" + child)},
        {envelopeText(1, "grouping", "{}", ",\"content\":null"), envelopeText(1, "grouping", "{}", "")},
        {color(",\"content\":null"), color("")},
        {envelopeText(1, "color", "{}", ",\"selectedColor\":\"mint\""), color("")},
        {envelopeText(1, "number", "{}", ",\"value\":4"), envelopeText(1, "number", "{}", ",\"value\":4.0")},
        {envelopeText(1, "number", "{}", ",\"value\":1e2,\"unit\":\"cm\""),
         envelopeText(1, "number", "{}", ",\"value\":100.0")},
        {envelopeText(1, "variable", "{}", ",\"Name\":\"q\",\"name\":\"z\""),
         envelopeText(1, "variable", "{}", ",\"name\":\"z\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        EXPECT_EQ(encodeJsonText(decodeJsonText<AnyASTNode>(c.read)), c.writtenBack);
    }
}

// Separates the ways a field can be wrong: a missing key is keyNotFound, null in a required place
// is valueNotFound, another JSON type is typeMismatch, and the right type with an unacceptable
// value is dataCorrupted.
TEST(ASTNodeRecords, RequiredFieldsFailWhenMissingNullOrWrong)
{
    // The function name is valid in both places, so the arguments are the only possible cause of a
    // failure.
    const auto function = [](std::string_view fields) {
        return envelopeText(1, "function", "{\"_0\":\"sin\"}", ",\"function\":\"sin\"" + std::string(fields));
    };
    const auto power = [](std::string_view fields) { return envelopeText(1, "power", "{}", fields); };
    // Each row gives the input, the error kind, the path to the failing field and, in some rows,
    // the message. An operator missing from the payload fails even though the node type carries
    // it, and likewise the envelope's id does not stand in for a missing payload id. For the fixed
    // exponent, 2.5 has a fraction and 9223372036854775808 is 2^63, one more than a signed 64-bit
    // integer can hold; both are numbers, so they are corrupted data and not a type mismatch.
    const DecodingFailure cases[] = {
        {envelopeText(1, "number", "{}", ""), Kind::keyNotFound, "nodeData.value", "No value associated with key \"value\"."},
        {envelopeText(1, "number", "{}", ",\"value\":null"), Kind::valueNotFound, "nodeData.value", nullptr},
        {envelopeText(1, "number", "{}", ",\"value\":\"4\""), Kind::typeMismatch, "nodeData.value", nullptr},
        {envelopeText(1, "variable", "{}", ",\"name\":1"), Kind::typeMismatch, "nodeData.name", nullptr},
        {envelopeText(1, "constant", "{\"_0\":\"e\"}", ",\"constant\":\"E\""), Kind::dataCorrupted,
         "nodeData.constant", nullptr},
        {envelopeText(1, "arithmeticOperator", "{\"_0\":\"+\"}", ""), Kind::keyNotFound, "nodeData.operator", nullptr},
        {envelopeText(1, "arithmeticOperator", "{\"_0\":\"+\"}", ",\"operator\":\"+\",\"left\":3"),
         Kind::typeMismatch, "nodeData.left", nullptr},
        {envelopeText(1, "booleanOperator", "{\"_0\":\"==\"}", ",\"operator\":\"=\""), Kind::dataCorrupted,
         "nodeData.operator", nullptr},
        {function(""), Kind::keyNotFound, "nodeData.arguments", "No value associated with key \"arguments\"."},
        {function(",\"arguments\":null"), Kind::valueNotFound, "nodeData.arguments", nullptr},
        {function(",\"arguments\":{}"), Kind::typeMismatch, "nodeData.arguments", nullptr},
        {function(",\"arguments\":[null]"), Kind::valueNotFound, "nodeData.arguments[0]", nullptr},
        {power(",\"fixedExponent\":2.5"), Kind::dataCorrupted, "nodeData.fixedExponent", nullptr},
        {power(",\"fixedExponent\":\"2\""), Kind::typeMismatch, "nodeData.fixedExponent", nullptr},
        {power(",\"fixedExponent\":9223372036854775808"), Kind::dataCorrupted, "nodeData.fixedExponent", nullptr},
        {envelopeText(1, "color", "{}", ""), Kind::keyNotFound, "nodeData.selectedColor", nullptr},
        {envelopeText(1, "color", "{}", ",\"selectedColor\":\"Teal\""), Kind::dataCorrupted,
         "nodeData.selectedColor", "Unknown BasicColor: Teal"},
        {R"({"id":")" + nodeIdText(1) + R"(","nodeType":{"grouping":{}},"nodeData":{}})", Kind::keyNotFound,
         "nodeData.id", "No value associated with key \"id\"."},
        {R"({"id":")" + nodeIdText(1) + R"(","nodeType":{"grouping":{}},"nodeData":{"id":"not-a-uuid"}})",
         Kind::dataCorrupted, "nodeData.id", nullptr},
    };
    // Decoding goes through AnyASTNode, which is why the expected paths begin with nodeData; a
    // bare record would have no such level.
    expectDecodingFailures<AnyASTNode>(cases);
}

TEST(ASTNodeRecords, ANumberWithoutAJsonFormFailsToWrite)
{
    // JSON has no literal for NaN or the infinities, so the writer has to refuse them; printing
    // them anyway would produce text that is not valid JSON.
    for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(encodeJsonText(NumberNode{nodeId(1), value}), EncodingError);
    }
    // The largest finite double marks the other side of the limit: it must still be written, with
    // the 17 significant digits that are enough to read back exactly the same value.
    EXPECT_EQ(encodeJsonText(NumberNode{nodeId(1), std::numeric_limits<double>::max()}),
              "{\"id\":\"" + nodeIdText(1) + "\",\"value\":1.7976931348623157e+308}");
}

} // namespace
} // namespace quorvane
