// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/LaTeXExporter.h"

#include "export/ExpressionNotation.h"

namespace quorvane::LaTeXExporter {
namespace {

// Texts that are not LaTeX of their own (names, operator symbols) are escaped,
// so that a % cannot comment out the rest of the line and a brace cannot
// unbalance the formula.
std::string escaped(std::string_view text)
{
    std::string result;
    for (char character : text) {
        switch (character) {
        case '#':
        case '$':
        case '%':
        case '&':
        case '_':
        case '{':
        // These seven need only a backslash in front: a_1 becomes a\_1. Bytes of multi-byte UTF-8
        // characters match no case and pass through unchanged.
        case '}':
            result += '\\';
            result += character;
            break;
        case '\\':
            // A doubled backslash would be a line break in LaTeX, hence the command. The empty
            // group ends its name, so that a following letter is not read as part of it: a\b
            // becomes a\backslash{}b.
            result += "\\backslash{}";
            break;
        default:
            result += character;
        }
    }
    return result;
}

// Operands, arguments and radicands arrive as finished LaTeX and must not be escaped again, or
// their own commands would be destroyed; only names and symbols are raw.
class LaTeXNotation final : public ExpressionNotation {
protected:
    std::string number(std::string_view numberText) const override { return std::string(numberText); }
    std::string variable(std::string_view name) const override { return escaped(name); }

    std::string constant(MathConstant constant) const override
    {
        return constant == MathConstant::pi ? "\\pi" : "e";
    }

    std::string operation(std::string_view left, std::string_view symbol, std::string_view right) const override
    {
        // Each operation brings its own brackets, so nesting survives without precedence rules: x
        // + 1 modulo 2 gives \left( \left( x + 1 \right) \% 2 \right). The escaped symbol is a
        // temporary that concat copies before it is destroyed.
        return concat({"\\left( ", left, " ", escaped(symbol), " ", right, " \\right)"});
    }

    std::string function(std::string_view name, const std::vector<std::string>& arguments) const override
    {
        return concat({"\\", name, "\\left( ", joined(arguments, ", "), " \\right)"});
    }

    std::string fraction(std::string_view numerator, std::string_view denominator) const override
    {
        return concat({"\\frac{ ", numerator, " }{ ", denominator, " }"});
    }

    std::string power(std::string_view base, std::string_view exponent) const override
    {
        // The braces around the base matter when it is itself a power: x^2^3 without them is a
        // double superscript, which TeX rejects.
        return concat({"{ ", base, " }^{ ", exponent, " }"});
    }

    std::string grouping(std::string_view content) const override
    {
        return concat({"\\left( ", content, " \\right)"});
    }

    std::string squareRoot(std::string_view radicand) const override
    {
        return concat({"\\sqrt{ ", radicand, " }"});
    }

    std::string generalRoot(std::string_view radicand, std::string_view index) const override
    {
        return concat({"\\sqrt[ ", index, " ]{ ", radicand, " }"});
    }

    // Without the padding spaces that squareRoot would put around an empty radicand.
    std::string emptyRoot() const override { return "\\sqrt{}"; }
};

} // namespace

std::string latex(const AnyASTNode& node, const NodeResolver& nodeResolver)
{
    return LaTeXNotation().write(node, nodeResolver);
}

} // namespace quorvane::LaTeXExporter
