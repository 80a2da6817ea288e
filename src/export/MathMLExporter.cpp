// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/MathMLExporter.h"

#include "export/ExpressionNotation.h"

namespace quorvane::MathMLExporter {
namespace {

// Text content of an element: the markup characters become entities, and the
// control characters that XML 1.0 does not allow at all become U+FFFD, so
// no name can break the document.
std::string escaped(std::string_view text)
{
    std::string result;
    for (char character : text) {
        switch (character) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '\t':
        case '\n':
        case '\r':
            // These three are also below 0x20 but allowed in XML, so they must be caught before
            // the default branch replaces them.
            result += character;
            break;
        default:
            // Where char is signed, the bytes of multi-byte UTF-8 characters are negative; without
            // the cast they would count as below 0x20 and each be replaced.
            if (static_cast<unsigned char>(character) < 0x20)
                result += "\xEF\xBF\xBD";
            else
                result += character;
        }
    }
    return result;
}

// Child texts arrive as finished elements and are placed side by side; escaping them again would
// turn their tags into visible text.
class MathMLNotation final : public ExpressionNotation {
protected:
    std::string number(std::string_view numberText) const override
    {
        return concat({"<mn>", numberText, "</mn>"});
    }

    std::string variable(std::string_view name) const override { return concat({"<mi>", escaped(name), "</mi>"}); }
    // Goes through variable to get the same mi element and escaping.
    std::string constant(MathConstant constant) const override { return variable(rawValue(constant)); }

    std::string operation(std::string_view left, std::string_view symbol, std::string_view right) const override
    {
        // The outer mrow makes the whole operation one element. fraction, power and generalRoot
        // depend on that, since their elements tell the parts apart by position: (x + 1)^2 becomes
        // an msup holding one mrow and one mn.
        return concat({"<mrow><mo>(</mo>", left, "<mo>", escaped(symbol), "</mo>", right, "<mo>)</mo></mrow>"});
    }

    std::string function(std::string_view name, const std::vector<std::string>& arguments) const override
    {
        return concat({"<mrow><mi>", name, "</mi><mo>(</mo>", joined(arguments, ""), "<mo>)</mo></mrow>"});
    }

    std::string fraction(std::string_view numerator, std::string_view denominator) const override
    {
        return concat({"<mfrac>", numerator, denominator, "</mfrac>"});
    }

    std::string power(std::string_view base, std::string_view exponent) const override
    {
        return concat({"<msup>", base, exponent, "</msup>"});
    }

    std::string grouping(std::string_view content) const override
    {
        // mfenced draws the parentheses itself, so no mo elements are written for them.
        return concat({"<mfenced><mrow>", content, "</mrow></mfenced>"});
    }

    std::string squareRoot(std::string_view radicand) const override
    {
        return concat({"<msqrt>", radicand, "</msqrt>"});
    }

    std::string generalRoot(std::string_view radicand, std::string_view index) const override
    {
        // mroot expects the radicand first and the index second, the reverse of the order in LaTeX
        // source.
        return concat({"<mroot>", radicand, index, "</mroot>"});
    }

    std::string emptyRoot() const override { return squareRoot(""); }
};

} // namespace

std::string mathML(const AnyASTNode& node, const NodeResolver& nodeResolver)
{
    return MathMLNotation().write(node, nodeResolver);
}

std::string document(const AnyASTNode& node, const NodeResolver& nodeResolver)
{
    // The namespace declared on the outer element covers everything inside, so the fragment's
    // elements carry none.
    return "<math xmlns=\"http://www.w3.org/1998/Math/MathML\">" + mathML(node, nodeResolver) + "</math>";
}

} // namespace quorvane::MathMLExporter
