// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/NodeType.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/expression/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace quorvane {
namespace {

using Kind = DecodingError::Kind;
using testing::DecodingFailure;
using testing::expectDecodingFailures;

// Every node type whose payload set has a case with this exact text.
std::vector<NodeType> nodeTypesNamedBy(std::string_view text)
{
    // The four lookups run one after another without else, so a text that two sets shared would
    // give two entries. The test compares this list with a list of at most one type, which makes
    // such an overlap fail instead of being hidden by the first match.
    std::vector<NodeType> found;
    if (auto constant = mathConstantFromRawValue(text))
        found.push_back(NodeType::constant(*constant));
    if (auto op = arithmeticOperatorFromRawValue(text))
        found.push_back(NodeType::arithmeticOperator(*op));
    if (auto op = booleanOperatorFromRawValue(text))
        found.push_back(NodeType::booleanOperator(*op));
    if (auto function = mathFunctionFromRawValue(text))
        found.push_back(NodeType::function(*function));
    return found;
}

// The raw value of the payload, through whichever set carries it.
std::string payloadText(const NodeType& type)
{
    // payload<T>() is empty for a type of another kind, so the order of these checks does not
    // affect the result. For NodeType::function(MathFunction::ln) the first three come back empty
    // and the last gives "ln".
    if (auto constant = type.payload<MathConstant>())
        return std::string(rawValue(*constant));
    if (auto op = type.payload<ArithmeticOperator>())
        return std::string(rawValue(*op));
    if (auto op = type.payload<BooleanOperator>())
        return std::string(rawValue(*op));
    if (auto function = type.payload<MathFunction>())
        return std::string(rawValue(*function));
    // The seven payload-free kinds end up here with an empty text.
    return {};
}

// All 29 values: the 7 payload-free kinds and the 22 payload-carrying ones.
std::vector<NodeType> everyNodeType()
{
    // The order matters to callers that index the list: 0 to 6 are payload-free, 7 and 8 the
    // constants, 9 to 13 the arithmetic operators, 14 to 20 the boolean operators and 21 to 28 the
    // functions. A new enumerator has to be added by hand, and the size check in the equality test
    // then has to change with it.
    std::vector<NodeType> types{NodeType::number(), NodeType::variable(), NodeType::fraction(), NodeType::power(),
                                NodeType::root(),   NodeType::grouping(), NodeType::color()};
    for (MathConstant constant : {MathConstant::pi, MathConstant::e})
        types.push_back(NodeType::constant(constant));
    for (auto op : {ArithmeticOperator::add, ArithmeticOperator::subtract, ArithmeticOperator::multiply,
                    ArithmeticOperator::divide, ArithmeticOperator::modulo})
        types.push_back(NodeType::arithmeticOperator(op));
    for (auto op : {BooleanOperator::equals, BooleanOperator::greaterThan, BooleanOperator::lessThan,
                    BooleanOperator::greaterThanOrEqual, BooleanOperator::lessThanOrEqual, BooleanOperator::and_,
                    BooleanOperator::or_})
        types.push_back(NodeType::booleanOperator(op));
    for (auto function : {MathFunction::sin, MathFunction::cos, MathFunction::tan, MathFunction::log,
                          MathFunction::ln, MathFunction::abs, MathFunction::min, MathFunction::max})
        types.push_back(NodeType::function(function));
    return types;
}

// Each text goes through all four lookups and must give exactly the listed types, then each type
// found must give back the same bytes. The second half catches a name that can be read but is
// written differently.
TEST(NodeTypePayloads, RawValuesAreExactUtf8Bytes)
{
    struct Case {
        std::string_view text; // spelled as bytes where it matters
        std::vector<NodeType> namedBy;
    };
    // Non-ASCII names are spelled as UTF-8 bytes, so the expectation does not depend on how the
    // source file is encoded. The last entry passes its length explicitly: built from the pointer
    // alone, the view would stop at the NUL and become "+", which does name an operator.
    const Case cases[] = {
        {"\xCF\x80", {NodeType::constant(MathConstant::pi)}}, // U+03C0
        {"e", {NodeType::constant(MathConstant::e)}},
        {"+", {NodeType::arithmeticOperator(ArithmeticOperator::add)}},
        {"-", {NodeType::arithmeticOperator(ArithmeticOperator::subtract)}},
        {"\xC3\x97", {NodeType::arithmeticOperator(ArithmeticOperator::multiply)}}, // U+00D7
        {"\xC3\xB7", {NodeType::arithmeticOperator(ArithmeticOperator::divide)}},   // U+00F7
        {"%", {NodeType::arithmeticOperator(ArithmeticOperator::modulo)}},
        {"==", {NodeType::booleanOperator(BooleanOperator::equals)}},
        {">", {NodeType::booleanOperator(BooleanOperator::greaterThan)}},
        {"<", {NodeType::booleanOperator(BooleanOperator::lessThan)}},
        {">=", {NodeType::booleanOperator(BooleanOperator::greaterThanOrEqual)}},
        {"<=", {NodeType::booleanOperator(BooleanOperator::lessThanOrEqual)}},
        {"and", {NodeType::booleanOperator(BooleanOperator::and_)}},
        {"or", {NodeType::booleanOperator(BooleanOperator::or_)}},
        {"sin", {NodeType::function(MathFunction::sin)}},
        {"cos", {NodeType::function(MathFunction::cos)}},
        {"tan", {NodeType::function(MathFunction::tan)}},
        {"log", {NodeType::function(MathFunction::log)}},
        {"ln", {NodeType::function(MathFunction::ln)}},
        {"abs", {NodeType::function(MathFunction::abs)}},
        {"min", {NodeType::function(MathFunction::min)}},
        {"max", {NodeType::function(MathFunction::max)}},
        // Look-alikes that name nothing.
        {"*", {}},
        {"x", {}},
        {"/", {}},
        {"\xE2\x88\x92", {}}, // U+2212 minus sign
        {"\xE2\x80\x93", {}}, // U+2013 en dash
        {"pi", {}},
        {"Pi", {}},
        {"PI", {}},
        {"\xCE\xA0", {}}, // U+03A0 capital pi
        {"E", {}},
        {"=", {}},
        {"&&", {}},
        {"||", {}},
        {"AND", {}},
        {"Or", {}},
        {"!=", {}},
        {"\xE2\x89\xA0", {}}, // U+2260 not-equal sign
        {"\xE2\x89\xA5", {}}, // U+2265 greater-than-or-equal sign
        {"Sin", {}},
        {"sqrt", {}},
        {"log10", {}},
        {"", {}},
        {" +", {}},
        {"+ ", {}},
        {std::string_view("+\0", 2), {}},
    };
    for (const Case& c : cases) {
        // Printing through std::string quotes the text and escapes unprintable bytes, so a failure
        // on " +", "+ " or the entry with a NUL can be told apart in the output.
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        const std::vector<NodeType> found = nodeTypesNamedBy(c.text);
        // Vector equality covers the count as well, so for a look-alike with an empty list a
        // single match is already a failure.
        EXPECT_EQ(found, c.namedBy);
        for (const NodeType& type : found)
            EXPECT_EQ(payloadText(type), c.text);
    }
}

TEST(NodeType, EqualityNeedsTheSameKindAndPayload)
{
    // Comparing by index works because the list holds no value twice: i == j is then the exact
    // answer for each of the 29 × 29 pairs. Both orders of a pair are compared, so an asymmetric
    // operator== would show up too.
    const std::vector<NodeType> types = everyNodeType();
    // An assertion that stops the test, since the index 10 used below needs a list of known
    // length.
    ASSERT_EQ(types.size(), 29u);
    for (std::size_t i = 0; i < types.size(); ++i) {
        for (std::size_t j = 0; j < types.size(); ++j) {
            SCOPED_TRACE(::testing::PrintToString(types[i]) + " vs " + ::testing::PrintToString(types[j]));
            EXPECT_EQ(types[i] == types[j], i == j);
        }
    }
    // Index 10 is the subtract operator, a type with a payload, so the hash of a copy is checked
    // for kind and payload together.
    const NodeType copy = types[10];
    EXPECT_EQ(std::hash<NodeType>{}(copy), std::hash<NodeType>{}(types[10]));
    // Different values may share a hash, so this does not ask for distinct hashes. It asks that
    // hash and equality together keep all 29 values apart in a set.
    EXPECT_EQ(std::unordered_set<NodeType>(types.begin(), types.end()).size(), types.size());
}

TEST(NodeType, PayloadIsOnlyThereForItsOwnKind)
{
    const NodeType multiply = NodeType::arithmeticOperator(ArithmeticOperator::multiply);
    // Comparing an optional with a plain value is false when the optional is empty, so this checks
    // both that the payload is there and which one it is.
    EXPECT_EQ(multiply.payload<ArithmeticOperator>(), ArithmeticOperator::multiply);
    EXPECT_EQ(multiply.payload<BooleanOperator>(), std::nullopt);
    EXPECT_EQ(NodeType::number().payload<MathConstant>(), std::nullopt);
    // The first enumerator of each set must not be confused with "no payload".
    EXPECT_EQ(NodeType::constant(MathConstant::pi).payload<MathConstant>(), MathConstant::pi);
    // Kind must count in the comparison even where the payload is the first enumerator, which an
    // implementation could store the same way as an absent one.
    EXPECT_NE(NodeType::constant(MathConstant::pi), NodeType::number());
}

TEST(NodeType, KindPredicates)
{
    for (const NodeType& type : everyNodeType()) {
        SCOPED_TRACE(::testing::PrintToString(type));
        // The expected answers are derived from kind(), so the predicates are held to it for every
        // type: isBooleanOperator is true for 7 of the 29 values, isOperator for those and the 5
        // arithmetic ones, 12 in all.
        const bool boolean = type.kind() == NodeType::Kind::booleanOperator;
        EXPECT_EQ(type.isBooleanOperator(), boolean);
        EXPECT_EQ(type.isOperator(), boolean || type.kind() == NodeType::Kind::arithmeticOperator);
    }
}

TEST(NodeType, JsonIsOneCaseKeyWithAnObject)
{
    struct Case {
        NodeType type;
        const char* json;
    };
    // Two payload-free kinds and one value from each of the four payload sets. The entries with
    // non-ASCII names use ordinary literals because a raw string would keep \x as plain
    // characters.
    const Case cases[] = {
        {NodeType::number(), R"({"number":{}})"},
        {NodeType::color(), R"({"color":{}})"},
        {NodeType::constant(MathConstant::pi), "{\"constant\":{\"_0\":\"\xCF\x80\"}}"},
        {NodeType::arithmeticOperator(ArithmeticOperator::multiply), "{\"arithmeticOperator\":{\"_0\":\"\xC3\x97\"}}"},
        {NodeType::booleanOperator(BooleanOperator::and_), R"({"booleanOperator":{"_0":"and"}})"},
        {NodeType::function(MathFunction::ln), R"({"function":{"_0":"ln"}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(encodeJsonText(c.type), c.json);
    }
    // The round trip covers all 29 values but cannot notice a wrong spelling that writer and
    // reader agree on; the exact texts above pin that down.
    for (const NodeType& type : everyNodeType()) {
        SCOPED_TRACE(::testing::PrintToString(type));
        EXPECT_EQ(decodeJsonText<NodeType>(encodeJsonText(type)), type);
    }
}

TEST(NodeType, ReadingIgnoresWhatNamesNoCase)
{
    struct Case {
        const char* json;
        NodeType type;
    };
    // Keys that match no case, including one that differs just in capitals, do not count towards
    // the single key expected. In the second entry "Variable" is passed over, which leaves
    // "variable" as the one case.
    const Case cases[] = {
        {R"({"number": {}, "unknown": 1})", NodeType::number()},
        {R"({"Variable": {}, "variable": {}})", NodeType::variable()},
        {R"({"power": {"_0": "+", "x": []}})", NodeType::power()}, // a payload-free case's object is not looked at
        {R"({"booleanOperator": {"_0": "or", "_1": "and"}})", NodeType::booleanOperator(BooleanOperator::or_)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(decodeJsonText<NodeType>(c.json), c.type);
    }
}

TEST(NodeType, ReadingFailures)
{
    // The same message serves no known key and more than one. A misspelt case such as "Number" is
    // ignored like other unknown keys, so it is reported as a count of zero.
    const char* keyCount = "Invalid number of keys found, expected one.";
    // The path shows how far reading got: "(root)" while no case is chosen, the case name when its
    // value is not an object, and "._0" after it for the payload. A payload-free case still needs
    // an object, even though its content is ignored. For the payload, a missing key, a null, a
    // wrong JSON type and an unknown name each give a different kind of error. A nullptr
    // description is not compared.
    const DecodingFailure cases[] = {
        {R"({})", Kind::typeMismatch, "(root)", keyCount},
        {R"({"number": {}, "variable": {}})", Kind::typeMismatch, "(root)", keyCount},
        {R"({"Number": {}})", Kind::typeMismatch, "(root)", keyCount},
        {R"({"logicOperator": {"_0": "and"}})", Kind::typeMismatch, "(root)", keyCount},
        {R"("number")", Kind::typeMismatch, "(root)", nullptr},
        {R"([{"number": {}}])", Kind::typeMismatch, "(root)", nullptr},
        {R"({"number": 3})", Kind::typeMismatch, "number", nullptr},
        {R"({"grouping": "grouping"})", Kind::typeMismatch, "grouping", nullptr},
        {R"({"color": null})", Kind::typeMismatch, "color", nullptr},
        {R"({"constant": {}})", Kind::keyNotFound, "constant._0", "No value associated with key \"_0\"."},
        {R"({"constant": {"_0": null}})", Kind::valueNotFound, "constant._0", nullptr},
        {R"({"constant": {"_0": "pi"}})", Kind::dataCorrupted, "constant._0",
         "Cannot initialize MathConstant from invalid String value pi."},
        {R"({"arithmeticOperator": {"_0": "*"}})", Kind::dataCorrupted, "arithmeticOperator._0", nullptr},
        {R"({"booleanOperator": {"_0": "AND"}})", Kind::dataCorrupted, "booleanOperator._0", nullptr},
        {R"({"function": {"_0": "sqrt"}})", Kind::dataCorrupted, "function._0", nullptr},
        {R"({"function": {"_0": 1}})", Kind::typeMismatch, "function._0", nullptr},
        {R"({"function": "sin"})", Kind::typeMismatch, "function", nullptr},
    };
    // The type to read must be named here, as it cannot be deduced from the table of cases.
    expectDecodingFailures<NodeType>(cases);
}

} // namespace
} // namespace quorvane
