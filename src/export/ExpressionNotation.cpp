// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExpressionNotation.h"

#include "core/NumberText.h"
#include "core/expression/ArithmeticOperator.h"
#include "core/expression/BooleanOperator.h"
#include "core/expression/MathFunction.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

namespace quorvane {

// One call's resolver and the identities on the way down from the node that
// was handed in, which is what catches a cyclic node table.
class ExpressionNotation::Walk {
public:
    Walk(const ExpressionNotation& notation, const NodeResolver& resolver)
        : notation_(notation)
        , resolver_(resolver)
    {
    }

    std::string node(const AnyASTNode& node)
    {
        path_.push_back(node.id());
        std::string text = std::visit([this](const auto& record) { return this->record(record); }, node.node());
        path_.pop_back();
        return text;
    }

private:
    // The node that fills a slot: the resolver's version of the stored child,
    // else the stored child; null for an empty slot, for a child that would
    // lead back to one of its ancestors, and past bounds no real tree comes
    // near, which keep a hostile table (long chains of entries, entries
    // naming the same children again and again) from exhausting the stack or
    // writing exponentially long text.
    const AnyASTNode* resolved(const AnyASTNode* stored)
    {
        if (!stored || path_.size() >= maxDepth || ++visits_ > maxVisits)
            return nullptr;
        const AnyASTNode* current = stored;
        if (resolver_) {
            if (const AnyASTNode* found = resolver_(stored->id()))
                current = found;
        }
        if (std::find(path_.begin(), path_.end(), current->id()) != path_.end())
            return nullptr;
        return current;
    }

    const AnyASTNode* resolved(const std::optional<AnyASTNode>& stored)
    {
        return resolved(stored ? &*stored : nullptr);
    }

    template<class Child>
    std::string slot(const Child& stored)
    {
        const AnyASTNode* child = resolved(stored);
        return child ? node(*child) : std::string();
    }

    std::string record(const NumberNode& record) { return notation_.number(numberText(record.value)); }
    std::string record(const VariableNode& record) { return notation_.variable(record.name); }
    std::string record(const ConstantNode& record) { return notation_.constant(record.constant); }

    std::string record(const ArithmeticOperatorNode& record)
    {
        return notation_.operation(slot(record.left), rawValue(record.op), slot(record.right));
    }

    std::string record(const BooleanOperatorNode& record)
    {
        return notation_.operation(slot(record.left), rawValue(record.op), slot(record.right));
    }

    std::string record(const FunctionNode& record)
    {
        std::vector<std::string> arguments;
        arguments.reserve(record.arguments.size());
        for (const AnyASTNode& argument : record.arguments)
            arguments.push_back(slot(&argument));
        return notation_.function(rawValue(record.function), arguments);
    }

    std::string record(const FractionNode& record)
    {
        return notation_.fraction(slot(record.numerator), slot(record.denominator));
    }

    // A fixed exponent replaces the exponent slot, which is then not written.
    std::string record(const PowerNode& record)
    {
        const std::string exponent
            = record.fixedExponent ? notation_.number(std::to_string(*record.fixedExponent)) : slot(record.exponent);
        return notation_.power(slot(record.base), exponent);
    }

    // The degree is the fixed one, else a whole number in the index slot; an
    // empty index is the square root, and any other index is written as it is.
    std::string record(const RootNode& record)
    {
        std::optional<std::int64_t> degree = record.fixedDegree;
        if (!degree) {
            const AnyASTNode* index = resolved(record.index);
            if (!index)
                return notation_.squareRoot(slot(record.radicand));
            const NumberNode* number = index->asNumber();
            // A number that is a fraction, not finite or beyond 64 bits has no
            // integer degree and is written like any other index.
            degree = number ? wholeInt64(number->value) : std::nullopt;
            if (!degree)
                return notation_.generalRoot(slot(record.radicand), node(*index));
        }
        if (*degree == 2)
            return notation_.squareRoot(slot(record.radicand));
        if (*degree == 0)
            return notation_.emptyRoot();
        return notation_.generalRoot(slot(record.radicand), notation_.number(std::to_string(*degree)));
    }

    std::string record(const GroupingNode& record) { return notation_.grouping(slot(record.content)); }

    // A Color rule contributes its condition only, never its colour.
    std::string record(const ColorNode& record) { return slot(record.content); }

    static constexpr std::size_t maxDepth = 512;
    static constexpr std::size_t maxVisits = 10'000;

    const ExpressionNotation& notation_;
    const NodeResolver& resolver_;
    std::vector<Uuid> path_;
    std::size_t visits_ = 0;
};

std::string ExpressionNotation::write(const AnyASTNode& node, const NodeResolver& resolver) const
{
    return Walk(*this, resolver).node(node);
}

std::string ExpressionNotation::concat(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (std::string_view piece : pieces)
        text += piece;
    return text;
}

std::string ExpressionNotation::joined(const std::vector<std::string>& pieces, std::string_view separator)
{
    std::string text;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (index > 0)
            text += separator;
        text += pieces[index];
    }
    return text;
}

} // namespace quorvane
