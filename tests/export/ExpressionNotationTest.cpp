// SPDX-License-Identifier: GPL-3.0-or-later
// The three notations side by side: every node kind, empty slots, the root
// degree rules and number text, each case written by all three exporters.
#include "core/expression/ExpressionTreeBuilders.h"
#include "export/LaTeXExporter.h"
#include "export/MathMLExporter.h"
#include "export/PlainTextExporter.h"
#include "export/XmlWellFormedness.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace quorvane::testing {
namespace {

// Checks exporter output in two ways. Cases with literal expected strings pair one expression node
// with its text in each notation, and two parameterized tests run over them: one compares the
// text, the other checks that the MathML document parses. The resolver tests further down hold no
// literal text; they export a tree through a node table and compare it with the same exporter's
// output for a plain tree that should read the same, so one test body serves all three notations.
// The last two of them bound the output of very deep and heavily shared tables.
struct NotationCase {
    std::string name;
    AnyASTNode node;
    std::string latex;
    std::string mathML;
    std::string plainText;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NotationCase. It makes a failure show the case name instead of the raw bytes of the struct.
void PrintTo(const NotationCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExpressionNotationTest : public ::testing::TestWithParam<NotationCase> {
};

// EXPECT rather than ASSERT lets one run report a mismatch in each notation. No resolver is
// passed, so the children stored in the node are what gets written.
TEST_P(ExpressionNotationTest, WritesEachNotation)
{
    const NotationCase& c = GetParam();
    EXPECT_EQ(LaTeXExporter::latex(c.node), c.latex);
    EXPECT_EQ(MathMLExporter::mathML(c.node), c.mathML);
    EXPECT_EQ(PlainTextExporter::text(c.node), c.plainText);
}

// Covers the whole document and not just the fragment compared above. The Names cases matter most
// here: XML 1.0 forbids the character U+0001 even as a reference, so the expected fragment has
// U+FFFD in its place. On failure the document is printed next to the first error.
TEST_P(ExpressionNotationTest, MathMLDocumentIsWellFormedXml)
{
    const std::string document = MathMLExporter::document(GetParam().node);
    EXPECT_EQ(XmlWellFormedness::firstError(document), std::nullopt) << document;
}

const AnyASTNode x = variable("x");
const AnyASTNode y = variable("y");
const AnyASTNode one = number(1);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Whole numbers are written without a decimal point, and negative zero loses its sign. 1e20 is
// whole too, but it exceeds the largest signed 64-bit integer, about 9.22e18, and is expected in
// exponent form. The lambda turns the case name into the test name, so names must be unique within
// a suite and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Leaves, ExpressionNotationTest,
    ::testing::Values(NotationCase{"WholeNumber", number(3.0), "3", "<mn>3</mn>", "3"},
                      NotationCase{"NegativeZero", number(-0.0), "0", "<mn>0</mn>", "0"},
                      NotationCase{"Fraction", number(0.5), "0.5", "<mn>0.5</mn>", "0.5"},
                      NotationCase{"TinyFraction", number(1.5e-05), "1.5e-05", "<mn>1.5e-05</mn>", "1.5e-05"},
                      NotationCase{"WholeBeyond64Bits", number(1e20), "1e+20", "<mn>1e+20</mn>", "1e+20"},
                      NotationCase{"NotANumber", number(kNaN), "nan", "<mn>nan</mn>", "nan"},
                      NotationCase{"Variable", x, "x", "<mi>x</mi>", "x"},
                      NotationCase{"Pi", constant(MathConstant::pi), "\\pi", "<mi>π</mi>", "π"},
                      NotationCase{"E", constant(MathConstant::e), "e", "<mi>e</mi>", "e"}),
    [](const auto& info) { return info.param.name; });

// Each operation brings its own parentheses, whatever surrounds it. An empty slot writes nothing,
// but in LaTeX and plain text the spaces around the operator remain: an empty sum is "( + )", and
// its LaTeX has two spaces on either side of the plus. The comparison is exact, so those spaces
// count. MathML has no such spaces, and an empty slot simply leaves out an element.
INSTANTIATE_TEST_SUITE_P(
    Operators, ExpressionNotationTest,
    ::testing::Values(
        NotationCase{"Add", arithmetic(ArithmeticOperator::add, x, one), "\\left( x + 1 \\right)",
                     "<mrow><mo>(</mo><mi>x</mi><mo>+</mo><mn>1</mn><mo>)</mo></mrow>", "(x + 1)"},
        NotationCase{"EmptyAdd", arithmetic(ArithmeticOperator::add, std::nullopt, std::nullopt),
                     "\\left(  +  \\right)", "<mrow><mo>(</mo><mo>+</mo><mo>)</mo></mrow>", "( + )"},
        NotationCase{"SubtractWithEmptyRight", arithmetic(ArithmeticOperator::subtract, x, std::nullopt),
                     "\\left( x -  \\right)", "<mrow><mo>(</mo><mi>x</mi><mo>-</mo><mo>)</mo></mrow>", "(x - )"},
        NotationCase{"Multiply", arithmetic(ArithmeticOperator::multiply, x, y), "\\left( x × y \\right)",
                     "<mrow><mo>(</mo><mi>x</mi><mo>×</mo><mi>y</mi><mo>)</mo></mrow>", "(x × y)"},
        NotationCase{"Divide", arithmetic(ArithmeticOperator::divide, x, y), "\\left( x ÷ y \\right)",
                     "<mrow><mo>(</mo><mi>x</mi><mo>÷</mo><mi>y</mi><mo>)</mo></mrow>", "(x ÷ y)"},
        // A bare % would comment out the rest of the LaTeX line.
        NotationCase{"Modulo", arithmetic(ArithmeticOperator::modulo, x, number(3)), "\\left( x \\% 3 \\right)",
                     "<mrow><mo>(</mo><mi>x</mi><mo>%</mo><mn>3</mn><mo>)</mo></mrow>", "(x % 3)"},
        NotationCase{"Equals", condition(BooleanOperator::equals, x, y), "\\left( x == y \\right)",
                     "<mrow><mo>(</mo><mi>x</mi><mo>==</mo><mi>y</mi><mo>)</mo></mrow>", "(x == y)"},
        // A bare < or > would break the MathML document.
        NotationCase{"LessThan", condition(BooleanOperator::lessThan, x, one), "\\left( x < 1 \\right)",
                     "<mrow><mo>(</mo><mi>x</mi><mo>&lt;</mo><mn>1</mn><mo>)</mo></mrow>", "(x < 1)"},
        NotationCase{"LessThanOrEqual", condition(BooleanOperator::lessThanOrEqual, x, one),
                     "\\left( x <= 1 \\right)",
                     "<mrow><mo>(</mo><mi>x</mi><mo>&lt;=</mo><mn>1</mn><mo>)</mo></mrow>", "(x <= 1)"},
        NotationCase{"GreaterThan", condition(BooleanOperator::greaterThan, x, one), "\\left( x > 1 \\right)",
                     "<mrow><mo>(</mo><mi>x</mi><mo>&gt;</mo><mn>1</mn><mo>)</mo></mrow>", "(x > 1)"},
        NotationCase{"GreaterThanOrEqual", condition(BooleanOperator::greaterThanOrEqual, x, one),
                     "\\left( x >= 1 \\right)",
                     "<mrow><mo>(</mo><mi>x</mi><mo>&gt;=</mo><mn>1</mn><mo>)</mo></mrow>", "(x >= 1)"},
        NotationCase{"OrWithEmptyLeft", condition(BooleanOperator::or_, std::nullopt, x), "\\left(  or x \\right)",
                     "<mrow><mo>(</mo><mo>or</mo><mi>x</mi><mo>)</mo></mrow>", "( or x)"}),
    [](const auto& info) { return info.param.name; });

// Function arguments are separated by a comma in LaTeX and plain text, but follow each other
// directly in MathML. A grouping adds parentheses to those an operation already has: in
// NestedRule, x - 1 inside a grouping reads "((x - 1))", and the root then wraps it once more as
// its argument. A color adds no text of its own, so an empty one gives an empty string in all
// three notations.
INSTANTIATE_TEST_SUITE_P(
    Structures, ExpressionNotationTest,
    ::testing::Values(
        NotationCase{"FunctionOfTwo", function(MathFunction::min, {x, one}), "\\min\\left( x, 1 \\right)",
                     "<mrow><mi>min</mi><mo>(</mo><mi>x</mi><mn>1</mn><mo>)</mo></mrow>", "min(x, 1)"},
        NotationCase{"FunctionWithoutArguments", function(MathFunction::sin, {}), "\\sin\\left(  \\right)",
                     "<mrow><mi>sin</mi><mo>(</mo><mo>)</mo></mrow>", "sin()"},
        NotationCase{"FractionOfTwo", fraction(one, number(2)), "\\frac{ 1 }{ 2 }",
                     "<mfrac><mn>1</mn><mn>2</mn></mfrac>", "(1)/(2)"},
        NotationCase{"EmptyFraction", fraction(std::nullopt, std::nullopt), "\\frac{  }{  }", "<mfrac></mfrac>",
                     "()/()"},
        NotationCase{"Power", power(x, y, std::nullopt), "{ x }^{ y }", "<msup><mi>x</mi><mi>y</mi></msup>", "x^y"},
        NotationCase{"FixedExponentIgnoresTheSlot", power(x, y, 2), "{ x }^{ 2 }",
                     "<msup><mi>x</mi><mn>2</mn></msup>", "x^2"},
        NotationCase{"EmptyPower", power(std::nullopt, std::nullopt, std::nullopt), "{  }^{  }", "<msup></msup>",
                     "^"},
        NotationCase{"Grouping", grouping(x), "\\left( x \\right)", "<mfenced><mrow><mi>x</mi></mrow></mfenced>",
                     "(x)"},
        NotationCase{"EmptyGrouping", grouping(std::nullopt), "\\left(  \\right)",
                     "<mfenced><mrow></mrow></mfenced>", "()"},
        NotationCase{"ColorWritesOnlyItsCondition",
                     color(BasicColor::red, condition(BooleanOperator::lessThan, x, one)), "\\left( x < 1 \\right)",
                     "<mrow><mo>(</mo><mi>x</mi><mo>&lt;</mo><mn>1</mn><mo>)</mo></mrow>", "(x < 1)"},
        NotationCase{"EmptyColor", color(BasicColor::red, std::nullopt), "", "", ""},
        NotationCase{
            "NestedRule",
            color(BasicColor::blue,
                  condition(BooleanOperator::and_,
                            condition(BooleanOperator::lessThan,
                                      arithmetic(ArithmeticOperator::add, power(x, std::nullopt, 2),
                                                 power(y, std::nullopt, 2)),
                                      number(16)),
                            condition(BooleanOperator::greaterThan,
                                      root(grouping(arithmetic(ArithmeticOperator::subtract, x, one)), std::nullopt,
                                           3),
                                      fraction(one, number(2))))),
            "\\left( \\left( \\left( { x }^{ 2 } + { y }^{ 2 } \\right) < 16 \\right) and "
            "\\left( \\sqrt[ 3 ]{ \\left( \\left( x - 1 \\right) \\right) } > \\frac{ 1 }{ 2 } \\right) \\right)",
            "<mrow><mo>(</mo>"
            "<mrow><mo>(</mo><mrow><mo>(</mo><msup><mi>x</mi><mn>2</mn></msup><mo>+</mo>"
            "<msup><mi>y</mi><mn>2</mn></msup><mo>)</mo></mrow><mo>&lt;</mo><mn>16</mn><mo>)</mo></mrow>"
            "<mo>and</mo>"
            "<mrow><mo>(</mo><mroot><mfenced><mrow><mrow><mo>(</mo><mi>x</mi><mo>-</mo><mn>1</mn><mo>)</mo></mrow>"
            "</mrow></mfenced><mn>3</mn></mroot><mo>&gt;</mo><mfrac><mn>1</mn><mn>2</mn></mfrac><mo>)</mo></mrow>"
            "<mo>)</mo></mrow>",
            "(((x^2 + y^2) < 16) and (nthroot(((x - 1)), 3) > (1)/(2)))"}),
    [](const auto& info) { return info.param.name; });

// The text of a square root of x, kept once because several inputs lead to it: a fixed degree of
// 2, an index of 2, and no degree at all.
const std::string kSquareLaTeX = "\\sqrt{ x }";
const std::string kSquareMathML = "<msqrt><mi>x</mi></msqrt>";
const std::string kSquarePlain = "sqrt(x)";

// The node must be a root of x, because the expected strings are fixed to that radicand.
NotationCase squareRootCase(std::string name, AnyASTNode node)
{
    return NotationCase{std::move(name), std::move(node), kSquareLaTeX, kSquareMathML, kSquarePlain};
}

// For degree 0 the radicand x is left out and the LaTeX braces touch: "\sqrt{}". A square root
// whose radicand slot is empty differs, as it keeps the two padding spaces between the braces;
// EmptySquareRoot below covers that one.
NotationCase emptyRootCase(std::string name, AnyASTNode node)
{
    return NotationCase{std::move(name), std::move(node), "\\sqrt{}", "<msqrt></msqrt>", "sqrt()"};
}

// A root of x whose degree is written as degreeText in all three notations.
NotationCase generalRootCase(std::string name, AnyASTNode node, const std::string& degreeText,
                             const std::string& degreeMathML)
{
    // In mroot the radicand comes first and the degree second, the reverse of the LaTeX order.
    return NotationCase{std::move(name), std::move(node), "\\sqrt[ " + degreeText + " ]{ x }",
                        "<mroot><mi>x</mi>" + degreeMathML + "</mroot>", "nthroot(x, " + degreeText + ")"};
}

// For degrees that are numbers, whose text goes into an mn element: "2.5" gives
// <mroot><mi>x</mi><mn>2.5</mn></mroot>. A variable as index needs the overload above, because its
// element is mi.
NotationCase generalRootCase(std::string name, AnyASTNode node, const std::string& degreeText)
{
    return generalRootCase(std::move(name), std::move(node), degreeText, "<mn>" + degreeText + "</mn>");
}

// The degree is settled first, from the fixed value or else from the index, and then picks the
// form: 2 or no degree gives a square root, 0 gives the empty root, and anything else is written
// out. An index of 2.5 must not be cut to 2, or it would turn into a square root. NaN, the
// infinities and 1e20 have to be caught before a conversion to an integer, which C++ leaves
// undefined for values out of range.
INSTANTIATE_TEST_SUITE_P(
    RootDegrees, ExpressionNotationTest,
    ::testing::Values(
        // A fixed degree wins over whatever the index slot holds.
        generalRootCase("FixedDegree3", root(x, std::nullopt, 3), "3"),
        squareRootCase("FixedDegree2IgnoresTheIndex", root(x, number(5), 2)),
        emptyRootCase("FixedDegree0WritesNoRadicand", root(x, std::nullopt, 0)),
        generalRootCase("FixedNegativeDegree", root(x, std::nullopt, -1), "-1"),
        // Without a fixed degree the index decides.
        squareRootCase("AbsentIndex", root(x, std::nullopt, std::nullopt)),
        squareRootCase("IndexNumber2", root(x, number(2.0), std::nullopt)),
        generalRootCase("IndexNumber3", root(x, number(3.0), std::nullopt), "3"),
        emptyRootCase("IndexNumber0", root(x, number(0.0), std::nullopt)),
        emptyRootCase("IndexNegativeZero", root(x, number(-0.0), std::nullopt)),
        generalRootCase("IndexFraction", root(x, number(2.5), std::nullopt), "2.5"),
        generalRootCase("IndexVariable", root(x, variable("n"), std::nullopt), "n", "<mi>n</mi>"),
        // Indices with no 64-bit degree are written as their number text.
        generalRootCase("IndexNaN", root(x, number(kNaN), std::nullopt), "nan"),
        generalRootCase("IndexInfinity", root(x, number(kInfinity), std::nullopt), "inf"),
        generalRootCase("IndexNegativeInfinity", root(x, number(-kInfinity), std::nullopt), "-inf"),
        generalRootCase("IndexBeyond64Bits", root(x, number(1e20), std::nullopt), "1e+20"),
        NotationCase{"EmptyRadicand", root(std::nullopt, std::nullopt, 3), "\\sqrt[ 3 ]{  }",
                     "<mroot><mn>3</mn></mroot>", "nthroot(, 3)"},
        NotationCase{"EmptySquareRoot", root(std::nullopt, std::nullopt, std::nullopt), "\\sqrt{  }",
                     "<msqrt></msqrt>", "sqrt()"}),
    [](const auto& info) { return info.param.name; });

// Names come from files too, so they may hold any character.
INSTANTIATE_TEST_SUITE_P(
    Names, ExpressionNotationTest,
    ::testing::Values(NotationCase{"MarkupCharacters", variable("a<b&c>"), "a<b\\&c>",
                                   "<mi>a&lt;b&amp;c&gt;</mi>", "a<b&c>"},
                      NotationCase{"LaTeXSpecials", variable("50%_{#$}\\"), "50\\%\\_\\{\\#\\$\\}\\backslash{}",
                                   "<mi>50%_{#$}\\</mi>", "50%_{#$}\\"},
                      NotationCase{"ControlCharacter", variable("x\x01"), "x\x01", "<mi>x\xEF\xBF\xBD</mi>",
                                   "x\x01"}),
    [](const auto& info) { return info.param.name; });

// --- Children through a resolver

using Exporter = std::function<std::string(const AnyASTNode&, const NodeResolver&)>;

// The std::function gives the three exporters one common type, so that they can be values of a
// single test parameter.
struct ExporterCase {
    const char* name;
    Exporter exporter;
};

// Without this, GoogleTest would print the bytes of the struct, including those of the
// std::function.
void PrintTo(const ExporterCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExpressionNotationResolverTest : public ::testing::TestWithParam<ExporterCase> {
protected:
    // With the resolver left out, the exporter works from the stored children alone; the expected
    // trees are written this way.
    std::string exported(const AnyASTNode& node, const NodeResolver& resolver = {}) const
    {
        return GetParam().exporter(node, resolver);
    }
};

// A null answer means that the id is unknown, and the child stored in the node is used instead.
// The tree includes a root with an index, so the index slot is covered as well as the operands.
TEST_P(ExpressionNotationResolverTest, ResolverWithoutAnswersKeepsTheStoredChildren)
{
    const AnyASTNode tree = arithmetic(ArithmeticOperator::add, x, root(one, variable("n"), std::nullopt));
    const NodeResolver knowsNothing = [](const Uuid&) -> const AnyASTNode* { return nullptr; };
    EXPECT_EQ(exported(tree, knowsNothing), exported(tree));
}

// The stored tree reads x + root of 1 with index n. The table answers the id of x with y and the
// id of n with 2, so the output must read as y plus the square root of 1.
TEST_P(ExpressionNotationResolverTest, ResolvedChildReplacesTheStoredOneButNotTheNodeItself)
{
    const Uuid treeID = Uuid::random();
    const Uuid leftID = Uuid::random();
    const Uuid indexID = Uuid::random();
    const AnyASTNode stored = arithmetic(ArithmeticOperator::add, variable("x", leftID),
                                         root(one, variable("n", indexID), std::nullopt), treeID);
    NodeTable table;
    table.put(variable("y", leftID));
    table.put(number(2, indexID)); // the index is now a whole number: a square root
    // An entry under the id of the exported node itself. The node passed in is written as given,
    // so this empty subtraction must not show up in the output.
    table.put(arithmetic(ArithmeticOperator::subtract, std::nullopt, std::nullopt, treeID));

    // The index can stay empty here because no index and an index of 2 are written alike.
    const AnyASTNode expected = arithmetic(ArithmeticOperator::add, y, root(one, std::nullopt, std::nullopt));
    EXPECT_EQ(exported(stored, table.resolver()), exported(expected));
}

// Only the ids of the numbers 1 and 5 matter; neither value may appear in the output. The outer
// grouping's content resolves to the inner grouping, whose content names the outer one again. That
// node is still being written, so the slot counts as empty and the plain text is "(())".
TEST_P(ExpressionNotationResolverTest, ChildLeadingBackToAnAncestorIsAnEmptySlot)
{
    const Uuid outerID = Uuid::random();
    const Uuid innerID = Uuid::random();
    const AnyASTNode outer = grouping(number(1, innerID), outerID);
    NodeTable table;
    table.put(outer);
    table.put(grouping(number(5, outerID), innerID)); // names the outer node as its content

    // This table has no entry for the outer node, so the loop lies in the inner node alone, yet
    // the text comes out the same.
    NodeTable selfTable;
    selfTable.put(grouping(number(5, innerID), innerID)); // names itself

    const AnyASTNode expected = grouping(grouping(std::nullopt));
    EXPECT_EQ(exported(outer, table.resolver()), exported(expected));
    EXPECT_EQ(exported(outer, selfTable.resolver()), exported(expected));
}

// A table chaining 2,000 groupings, each naming the next as its content.
TEST_P(ExpressionNotationResolverTest, EndlessChainStopsAt512Nodes)
{
    constexpr int length = 2'000;
    // One id more than there are groupings, because the last grouping also has to name its
    // content. The ids are distinct, so the rule for ancestors never applies and only the depth
    // limit can cut the chain short.
    std::vector<Uuid> ids(length + 1);
    for (Uuid& id : ids)
        id = Uuid::random();
    NodeTable table;
    for (int level = 0; level < length; ++level)
        table.put(grouping(number(0, ids[level + 1]), ids[level]));

    // One empty grouping wrapped 511 times makes 512 nested groupings, matching ids[0] to
    // ids[511]. The slot that names ids[512] is written as empty.
    AnyASTNode expected = grouping(std::nullopt);
    for (int level = 1; level < 512; ++level)
        expected = grouping(expected);
    EXPECT_EQ(exported(table.at(ids[0]), table.resolver()), exported(expected));
}

// Forty levels, each naming the next level's node twice: 2^40 nodes unbounded.
TEST_P(ExpressionNotationResolverTest, SharedChildrenStopAfter10000Nodes)
{
    // Far below the depth limit of 512, and no node leads back to an ancestor, so only a limit on
    // the total number of nodes can end this export in reasonable time.
    constexpr int levels = 40;
    std::vector<Uuid> ids(levels + 1);
    for (Uuid& id : ids)
        id = Uuid::random();
    NodeTable table;
    // Both arguments carry the same id, so each resolves to the same table entry and the number of
    // nodes doubles with every level.
    for (int level = 0; level < levels; ++level)
        table.put(function(MathFunction::max, {number(0, ids[level + 1]), number(0, ids[level + 1])}, ids[level]));

    const std::string text = exported(table.at(ids[0]), table.resolver());
    std::size_t written = 0;
    // The word "max" cannot overlap itself, so resuming one character after a match counts each
    // occurrence once.
    for (std::size_t at = text.find("max"); at != std::string::npos; at = text.find("max", at + 1))
        ++written;
    // An empty text would pass the upper bound, so this makes sure that something was written.
    EXPECT_GT(written, 0u);
    EXPECT_LE(written, 10'001u);
}

// Each resolver test runs once per entry, so a further exporter needs only a line here. The name
// is converted because GoogleTest requires the name generator to return a std::string.
INSTANTIATE_TEST_SUITE_P(
    Exporters, ExpressionNotationResolverTest,
    ::testing::Values(ExporterCase{"LaTeX", LaTeXExporter::latex}, ExporterCase{"MathML", MathMLExporter::mathML},
                      ExporterCase{"PlainText", PlainTextExporter::text}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorvane::testing
