// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/expression/ASTBooleanEvaluator.h"
#include "core/expression/AnyASTNode.h"
#include "core/expression/MathConstant.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// One written notation of expressions (LaTeX, MathML, plain text). The walk
// over the tree is the same for all of them and lives here; a notation only
// says what text each kind of node becomes once its children are written.
//
// Every text handed to the hooks is already written in this notation, except
// the raw texts (a variable's name, an operator's symbol), which the hooks
// escape as their notation needs. An empty slot arrives as an empty string,
// and the hooks keep their delimiters around it.
class ExpressionNotation {
public:
    virtual ~ExpressionNotation() = default;

    // The node's text. The node itself is taken as given; each child is
    // replaced by resolver's version of it when there is one (an empty
    // resolver keeps the stored children). A damaged node table can name a
    // node's own ancestor as its child, chain entries endlessly or name the
    // same children from many parents; so a child that leads back to an
    // ancestor, one deeper than 512 nodes, and every child after the first
    // 10,000 of a call are written as empty slots.
    std::string write(const AnyASTNode& node, const NodeResolver& resolver) const;

protected:
    // numberText is the number's text ("3", "0.5", "1e-05"); also used for
    // fixed exponents and root degrees.
    virtual std::string number(std::string_view numberText) const = 0;
    virtual std::string variable(std::string_view name) const = 0;
    virtual std::string constant(MathConstant constant) const = 0;
    // An arithmetic or boolean operation; symbol is the operator's own text.
    virtual std::string operation(std::string_view left, std::string_view symbol, std::string_view right) const = 0;
    virtual std::string function(std::string_view name, const std::vector<std::string>& arguments) const = 0;
    virtual std::string fraction(std::string_view numerator, std::string_view denominator) const = 0;
    virtual std::string power(std::string_view base, std::string_view exponent) const = 0;
    virtual std::string grouping(std::string_view content) const = 0;
    virtual std::string squareRoot(std::string_view radicand) const = 0;
    // A root of any other degree; index is the degree's text.
    virtual std::string generalRoot(std::string_view radicand, std::string_view index) const = 0;
    // The root of degree zero, written without radicand or degree.
    virtual std::string emptyRoot() const = 0;

    // The pieces one after another.
    static std::string concat(std::initializer_list<std::string_view> pieces);
    static std::string joined(const std::vector<std::string>& pieces, std::string_view separator);

private:
    class Walk;
};

} // namespace quorvane
