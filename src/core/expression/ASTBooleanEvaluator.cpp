// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/ASTBooleanEvaluator.h"

#include "core/expression/EvaluationMath.h"

#include <cstddef>

namespace quorvane::ASTBooleanEvaluator {
namespace {

// Bounds on one walk that no real tree comes near: the paths of a tree read
// from a file are at most a few hundred nodes deep, and a level's solution
// has well under a hundred nodes. A node table can name entries in chains of
// any length, or name the same children from many parents, which without
// them would exhaust the stack or take exponentially many steps.
constexpr std::size_t maxDepth = maxWalkDepth;
constexpr std::size_t maxVisits = maxWalkNodes;

// The identities on the path from the root to the node being visited, as a
// list threaded through the call stack so that checking it allocates nothing.
// A well-formed tree never repeats one; a damaged table can, and then the
// walk stops there instead of recursing until the stack runs out.
class Ancestors {
public:
    Ancestors() = default;

    std::size_t depth() const noexcept { return depth_; }

    bool contain(const Uuid& id) const
    {
        for (const Ancestors* link = this; link->id_ != nullptr; link = link->parent_)
            if (*link->id_ == id)
                return true;
        return false;
    }

    // The path one level down, below the node with this id.
    Ancestors below(const Uuid& id) const { return Ancestors(id, *this); }

private:
    Ancestors(const Uuid& id, const Ancestors& parent)
        : id_(&id)
        , parent_(&parent)
        , depth_(parent.depth_ + 1)
    {
    }

    const Uuid* id_ = nullptr; // null marks the empty path above the root
    const Ancestors* parent_ = nullptr;
    std::size_t depth_ = 0;
};

const AnyASTNode* slot(const std::optional<AnyASTNode>& child)
{
    return child ? &*child : nullptr;
}

bool isJunction(const AnyASTNode& node, BooleanOperator junction)
{
    return node.nodeType() == NodeType::booleanOperator(junction);
}

// One call's point and resolver. Each step takes the node as found (in its
// parent or handed on by another step) and the identities above it; a step
// that goes down into a child passes `ancestors.below(node.id())` on.
class TreeWalk {
public:
    TreeWalk(std::int64_t x, std::int64_t y, std::int64_t z, const NodeResolver& resolver)
        : x_(x)
        , y_(y)
        , z_(z)
        , resolver_(resolver)
    {
    }

    // The current version of node: the resolver's, or node itself.
    const AnyASTNode& resolve(const AnyASTNode& node) const
    {
        if (resolver_)
            if (const AnyASTNode* current = resolver_(node.id()))
                return *current;
        return node;
    }

    // The walk treats the node like a cycle: an identity met again on the
    // way down, or a walk past its bounds (see maxDepth and maxVisits).
    bool stopsAt(const Uuid& id, const Ancestors& ancestors) const
    {
        return ++visits_ > maxVisits || ancestors.depth() >= maxDepth || ancestors.contain(id);
    }

    // An operand slot, resolved; null when empty.
    const AnyASTNode* resolveSlot(const std::optional<AnyASTNode>& child) const
    {
        return child ? &resolve(*child) : nullptr;
    }

    std::optional<double> number(const AnyASTNode* node, const Ancestors& ancestors) const
    {
        if (node == nullptr || stopsAt(node->id(), ancestors))
            return std::nullopt;
        const AnyASTNode& current = resolve(*node);
        const Ancestors below = ancestors.below(node->id());
        const NodeType type = current.nodeType();

        switch (type.kind()) {
        case NodeType::Kind::number:
            if (const NumberNode* record = current.asNumber())
                return record->value;
            return std::nullopt;
        case NodeType::Kind::variable:
            if (const VariableNode* record = current.asVariable())
                return variable(record->name);
            return std::nullopt;
        case NodeType::Kind::constant:
            // The kind's payload decides, not the record's own setting.
            return EvaluationMath::constantValue(*type.payload<MathConstant>());
        case NodeType::Kind::arithmeticOperator:
            if (const ArithmeticOperatorNode* record = current.asArithmeticOperator())
                return arithmetic(*type.payload<ArithmeticOperator>(), *record, below);
            return std::nullopt;
        case NodeType::Kind::function:
            if (const FunctionNode* record = current.asFunction())
                return function(*type.payload<MathFunction>(), *record, below);
            return std::nullopt;
        case NodeType::Kind::fraction:
            if (const FractionNode* record = current.asFraction())
                return fraction(*record, below);
            return std::nullopt;
        case NodeType::Kind::power:
            if (const PowerNode* record = current.asPower())
                return power(*record, below);
            return std::nullopt;
        case NodeType::Kind::root:
            if (const RootNode* record = current.asRoot())
                return root(*record, below);
            return std::nullopt;
        case NodeType::Kind::grouping:
            if (const GroupingNode* record = current.asGrouping())
                return number(slot(record->content), below);
            return std::nullopt;
        case NodeType::Kind::booleanOperator: // a condition has no numeric value
        case NodeType::Kind::color:
            return std::nullopt;
        }
        return std::nullopt;
    }

    bool strict(const AnyASTNode& node, const Ancestors& ancestors) const
    {
        if (stopsAt(node.id(), ancestors))
            return false;
        const AnyASTNode& current = resolve(node);
        const BooleanOperatorNode* record = current.asBooleanOperator();
        if (!current.nodeType().isBooleanOperator() || record == nullptr)
            return false;
        const Ancestors below = ancestors.below(node.id());
        const BooleanOperator op = *current.nodeType().payload<BooleanOperator>();

        if (EvaluationMath::isComparison(op)) {
            const std::optional<double> left = number(slot(record->left), below);
            if (!left)
                return false;
            const std::optional<double> right = number(slot(record->right), below);
            if (!right)
                return false;
            return EvaluationMath::compare(op, *left, *right);
        }
        // Both operands are always evaluated: no short cut.
        const bool left = record->left && strict(*record->left, below);
        const bool right = record->right && strict(*record->right, below);
        return op == BooleanOperator::and_ ? left && right : left || right;
    }

    bool lenientOperand(const AnyASTNode* node, bool emptyValue, const Ancestors& ancestors) const
    {
        if (node == nullptr)
            return emptyValue;
        if (stopsAt(node->id(), ancestors))
            return false;
        const AnyASTNode& current = resolve(*node);
        const Ancestors below = ancestors.below(node->id());

        if (isJunction(current, BooleanOperator::and_) || isJunction(current, BooleanOperator::or_))
            return lenientJunction(current, below);
        return strict(current, ancestors); // handed on, not gone down: same ancestors
    }

    // An empty operand counts as true inside `and` and as false inside `or`,
    // so an `and` of nothing is true and an `or` of nothing false.
    bool lenientJunction(const AnyASTNode& junction, const Ancestors& below) const
    {
        const BooleanOperatorNode* record = junction.asBooleanOperator();
        if (record == nullptr)
            return false;
        if (isJunction(junction, BooleanOperator::and_))
            return lenientOperand(resolveSlot(record->left), true, below)
                && lenientOperand(resolveSlot(record->right), true, below);
        return lenientOperand(resolveSlot(record->left), false, below)
            || lenientOperand(resolveSlot(record->right), false, below);
    }

    bool lenientEntry(const AnyASTNode* node) const
    {
        if (node == nullptr)
            return false;
        const Ancestors ancestors;
        const AnyASTNode& current = resolve(*node);
        const Ancestors below = ancestors.below(node->id());

        if (isJunction(current, BooleanOperator::or_))
            return lenientJunction(current, below);
        if (isJunction(current, BooleanOperator::and_)) {
            const BooleanOperatorNode* record = current.asBooleanOperator();
            if (record == nullptr)
                return false;
            const AnyASTNode* left = resolveSlot(record->left);
            const AnyASTNode* right = resolveSlot(record->right);
            const bool leftEmpty = isEmpty(left, below);
            const bool rightEmpty = isEmpty(right, below);
            // A rule whose `and` holds nothing yet paints nothing; with one
            // side filled in, that side alone decides.
            if (leftEmpty && rightEmpty)
                return false;
            return (leftEmpty || lenientOperand(left, true, below))
                && (rightEmpty || lenientOperand(right, true, below));
        }
        return strict(current, ancestors);
    }

    bool isEmpty(const AnyASTNode* node, const Ancestors& ancestors) const
    {
        if (node == nullptr)
            return true;
        if (stopsAt(node->id(), ancestors))
            return false;
        const AnyASTNode& current = resolve(*node);
        if (!isJunction(current, BooleanOperator::and_) && !isJunction(current, BooleanOperator::or_))
            return false;
        const BooleanOperatorNode* record = current.asBooleanOperator();
        const Ancestors below = ancestors.below(node->id());
        return record != nullptr && isEmpty(resolveSlot(record->left), below)
            && isEmpty(resolveSlot(record->right), below);
    }

    bool isComplete(const AnyASTNode* node, const Ancestors& ancestors) const
    {
        if (node == nullptr || stopsAt(node->id(), ancestors))
            return false;
        const AnyASTNode& current = resolve(*node);
        const Ancestors below = ancestors.below(node->id());

        switch (current.nodeType().kind()) {
        case NodeType::Kind::number:
            return current.asNumber() != nullptr;
        case NodeType::Kind::variable:
            return current.asVariable() != nullptr; // the name is not examined
        case NodeType::Kind::constant:
            return current.asConstant() != nullptr;
        case NodeType::Kind::arithmeticOperator:
            if (const ArithmeticOperatorNode* record = current.asArithmeticOperator())
                return isComplete(slot(record->left), below) && isComplete(slot(record->right), below);
            return false;
        case NodeType::Kind::booleanOperator:
            if (const BooleanOperatorNode* record = current.asBooleanOperator())
                return isComplete(slot(record->left), below) && isComplete(slot(record->right), below);
            return false;
        case NodeType::Kind::function:
            if (const FunctionNode* record = current.asFunction())
                return hasCompleteArguments(*current.nodeType().payload<MathFunction>(), *record, below);
            return false;
        case NodeType::Kind::fraction:
            if (const FractionNode* record = current.asFraction())
                return isComplete(slot(record->numerator), below) && isComplete(slot(record->denominator), below);
            return false;
        case NodeType::Kind::power:
            if (const PowerNode* record = current.asPower())
                return isComplete(slot(record->base), below)
                    && (record->fixedExponent || isComplete(slot(record->exponent), below));
            return false;
        case NodeType::Kind::root:
            if (const RootNode* record = current.asRoot())
                return isComplete(slot(record->radicand), below)
                    && (record->fixedDegree || !record->index || isComplete(slot(record->index), below));
            return false;
        case NodeType::Kind::grouping:
            if (const GroupingNode* record = current.asGrouping())
                return isComplete(slot(record->content), below);
            return false;
        case NodeType::Kind::color:
            return false;
        }
        return false;
    }

private:
    std::optional<double> variable(const std::string& name) const
    {
        if (name == "x")
            return EvaluationMath::fromInteger(x_);
        if (name == "y")
            return EvaluationMath::fromInteger(y_);
        if (name == "z")
            return EvaluationMath::fromInteger(z_);
        return std::nullopt;
    }

    std::optional<double> arithmetic(ArithmeticOperator op, const ArithmeticOperatorNode& record,
                                     const Ancestors& below) const
    {
        const std::optional<double> left = number(slot(record.left), below);
        if (!left)
            return std::nullopt;
        const std::optional<double> right = number(slot(record.right), below);
        if (!right)
            return std::nullopt;
        return EvaluationMath::applyArithmetic(op, *left, *right);
    }

    // Arguments are read by position; those past the function's count are
    // never evaluated.
    std::optional<double> function(MathFunction mathFunction, const FunctionNode& record,
                                   const Ancestors& below) const
    {
        if (record.arguments.empty())
            return std::nullopt;
        const std::optional<double> first = number(&record.arguments[0], below);
        if (!first)
            return std::nullopt;
        if (EvaluationMath::argumentCount(mathFunction) == 1)
            return EvaluationMath::applyOneArgumentFunction(mathFunction, *first);
        if (record.arguments.size() < 2)
            return std::nullopt;
        const std::optional<double> second = number(&record.arguments[1], below);
        if (!second)
            return std::nullopt;
        return EvaluationMath::applyTwoArgumentFunction(mathFunction, *first, *second);
    }

    std::optional<double> fraction(const FractionNode& record, const Ancestors& below) const
    {
        const std::optional<double> numerator = number(slot(record.numerator), below);
        if (!numerator)
            return std::nullopt;
        const std::optional<double> denominator = number(slot(record.denominator), below);
        if (!denominator)
            return std::nullopt;
        return EvaluationMath::divide(*numerator, *denominator);
    }

    // A fixed exponent wins over the exponent child, which is then not read.
    std::optional<double> power(const PowerNode& record, const Ancestors& below) const
    {
        const std::optional<double> base = number(slot(record.base), below);
        if (!base)
            return std::nullopt;
        const std::optional<double> exponent = record.fixedExponent
            ? EvaluationMath::fromInteger(*record.fixedExponent)
            : number(slot(record.exponent), below);
        if (!exponent)
            return std::nullopt;
        return EvaluationMath::power(*base, *exponent);
    }

    std::optional<double> root(const RootNode& record, const Ancestors& below) const
    {
        const std::optional<double> radicand = number(slot(record.radicand), below);
        if (!radicand || !EvaluationMath::hasRealRoot(*radicand))
            return std::nullopt;
        return EvaluationMath::root(*radicand, rootDegree(record, below));
    }

    // A non-zero fixed degree, else a usable index, else the square root.
    double rootDegree(const RootNode& record, const Ancestors& below) const
    {
        if (record.fixedDegree && *record.fixedDegree != 0)
            return EvaluationMath::fromInteger(*record.fixedDegree);
        if (record.index) {
            const std::optional<double> index = number(&*record.index, below);
            if (index && EvaluationMath::isUsableRootDegree(*index))
                return *index;
        }
        return EvaluationMath::kDefaultRootDegree;
    }

    // At least as many arguments as the function reads, each of them complete.
    bool hasCompleteArguments(MathFunction mathFunction, const FunctionNode& record, const Ancestors& below) const
    {
        const auto required = static_cast<std::size_t>(EvaluationMath::argumentCount(mathFunction));
        if (record.arguments.size() < required)
            return false;
        for (std::size_t index = 0; index < required; ++index)
            if (!isComplete(&record.arguments[index], below))
                return false;
        return true;
    }

    std::int64_t x_;
    std::int64_t y_;
    std::int64_t z_;
    const NodeResolver& resolver_;
    mutable std::size_t visits_ = 0;
};

// isEmptyCondition and isComplete look at no point.
TreeWalk walkWithoutPoint(const NodeResolver& resolver)
{
    return TreeWalk(0, 0, 0, resolver);
}

} // namespace

std::optional<double> evaluateNumber(const AnyASTNode* node, std::int64_t x, std::int64_t y, std::int64_t z,
                                     const NodeResolver& resolver)
{
    return TreeWalk(x, y, z, resolver).number(node, Ancestors());
}

bool evaluate(const AnyASTNode* node, std::int64_t x, std::int64_t y, std::int64_t z,
              const NodeResolver& resolver)
{
    return TreeWalk(x, y, z, resolver).lenientEntry(node);
}

bool evaluateBoolean(const AnyASTNode& node, std::int64_t x, std::int64_t y, std::int64_t z,
                     const NodeResolver& resolver)
{
    return TreeWalk(x, y, z, resolver).strict(node, Ancestors());
}

bool evaluateOptional(const AnyASTNode* node, std::int64_t x, std::int64_t y, std::int64_t z,
                      const NodeResolver& resolver)
{
    return node != nullptr && evaluateBoolean(*node, x, y, z, resolver);
}

bool evaluateOperand(const AnyASTNode* node, std::int64_t x, std::int64_t y, std::int64_t z,
                     const NodeResolver& resolver, bool emptyValue)
{
    return TreeWalk(x, y, z, resolver).lenientOperand(node, emptyValue, Ancestors());
}

bool isEmptyCondition(const AnyASTNode* node, const NodeResolver& resolver)
{
    return walkWithoutPoint(resolver).isEmpty(node, Ancestors());
}

bool isComplete(const AnyASTNode* node, const NodeResolver& resolver)
{
    return walkWithoutPoint(resolver).isComplete(node, Ancestors());
}

} // namespace quorvane::ASTBooleanEvaluator
