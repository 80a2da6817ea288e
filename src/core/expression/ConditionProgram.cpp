// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/ConditionProgram.h"

#include "core/expression/ASTBooleanEvaluator.h"
#include "core/expression/EvaluationMath.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quorvane {
namespace {

using Register = LaneProgram::Register;

// The identities from the condition's root down to the node being compiled.
// One stack serves the whole walk: a step pushes its node's id for as long
// as its children are compiled, which gives each call the path a copy made
// at every level would, without an allocation per node.
using Path = std::vector<Uuid>;

bool onPath(const Path& path, const Uuid& id)
{
    return std::find(path.begin(), path.end(), id) != path.end();
}

// The path extended by one node while it lives.
class PathStep {
public:
    PathStep(Path& path, const Uuid& id)
        : path_(path)
    {
        path_.push_back(id);
    }
    ~PathStep() { path_.pop_back(); }
    PathStep(const PathStep&) = delete;
    PathStep& operator=(const PathStep&) = delete;

private:
    Path& path_;
};

const AnyASTNode* slot(const std::optional<AnyASTNode>& child)
{
    return child ? &*child : nullptr;
}

bool isJunction(const AnyASTNode& node, BooleanOperator junction)
{
    return node.nodeType() == NodeType::booleanOperator(junction);
}

// Turns one condition into lane operations. Each step mirrors the per-point
// evaluator's: the same node is resolved (in places twice, where the
// evaluator resolves a node it has already resolved), the same path is passed
// down, and where the evaluator would find a value at one point this finds
// the register that holds it at every point. Nothing here depends on the
// point, so the results agree cell by cell, even on damaged or cyclic tables.
class ConditionCompiler {
public:
    ConditionCompiler(LaneProgram& program, const NodeResolver& resolver)
        : program_(program)
        , resolver_(resolver)
    {
    }

    // The lenient entry: an unfinished condition paints what its finished
    // parts say. Each condition is a walk of its own, as each call of the
    // evaluator is.
    Register condition(const AnyASTNode* node)
    {
        visits_ = 0;
        path_.clear();
        if (node == nullptr)
            return program_.truth(false);
        const AnyASTNode& current = resolve(*node);

        if (isJunction(current, BooleanOperator::or_)) {
            const PathStep below(path_, node->id());
            return lenientJunction(current);
        }
        if (isJunction(current, BooleanOperator::and_)) {
            const BooleanOperatorNode* record = current.asBooleanOperator();
            if (record == nullptr)
                return program_.truth(false);
            const PathStep below(path_, node->id());
            const AnyASTNode* left = resolveSlot(record->left);
            const AnyASTNode* right = resolveSlot(record->right);
            const bool leftEmpty = isEmpty(left);
            const bool rightEmpty = isEmpty(right);
            if (leftEmpty && rightEmpty)
                return program_.truth(false);
            const Register leftHolds = leftEmpty ? program_.truth(true) : lenientOperand(left, true);
            const Register rightHolds = rightEmpty ? program_.truth(true) : lenientOperand(right, true);
            return program_.conjunction(leftHolds, rightHolds);
        }
        return strict(current);
    }

    // Whether the last condition's walk went past the evaluator's bound on
    // nodes visited. The evaluator skips what a point's values make
    // irrelevant (the right side of an `and` that is already false, say) and
    // counts only what it visits, so where it stops then differs from point
    // to point; under the bound it never stops, at any point. Only a hostile
    // table (entries naming the same children many times) comes near it.
    bool passedTheNodeBound() const { return visits_ > ASTBooleanEvaluator::maxWalkNodes; }

private:
    // The evaluator's stops: a cycle, a path deeper than its bound, or a
    // walk past its bound on nodes visited. This walk visits every node the
    // evaluator visits at any one point, and more: each step is counted.
    bool stopsAt(const Uuid& id)
    {
        return ++visits_ > ASTBooleanEvaluator::maxWalkNodes || path_.size() >= ASTBooleanEvaluator::maxWalkDepth
            || onPath(path_, id);
    }

    const AnyASTNode& resolve(const AnyASTNode& node) const
    {
        if (resolver_)
            if (const AnyASTNode* current = resolver_(node.id()))
                return *current;
        return node;
    }

    const AnyASTNode* resolveSlot(const std::optional<AnyASTNode>& child) const
    {
        return child ? &resolve(*child) : nullptr;
    }

    Register lenientOperand(const AnyASTNode* node, bool emptyValue)
    {
        if (node == nullptr)
            return program_.truth(emptyValue);
        if (stopsAt(node->id()))
            return program_.truth(false);
        const AnyASTNode& current = resolve(*node);

        if (isJunction(current, BooleanOperator::and_) || isJunction(current, BooleanOperator::or_)) {
            const PathStep below(path_, node->id());
            return lenientJunction(current);
        }
        return strict(current);
    }

    // Called with the junction's own step on the path.
    Register lenientJunction(const AnyASTNode& junction)
    {
        const BooleanOperatorNode* record = junction.asBooleanOperator();
        if (record == nullptr)
            return program_.truth(false);
        const bool isAnd = isJunction(junction, BooleanOperator::and_);
        const Register left = lenientOperand(resolveSlot(record->left), isAnd);
        const Register right = lenientOperand(resolveSlot(record->right), isAnd);
        return isAnd ? program_.conjunction(left, right) : program_.disjunction(left, right);
    }

    bool isEmpty(const AnyASTNode* node)
    {
        if (node == nullptr)
            return true;
        if (stopsAt(node->id()))
            return false;
        const AnyASTNode& current = resolve(*node);
        if (!isJunction(current, BooleanOperator::and_) && !isJunction(current, BooleanOperator::or_))
            return false;
        const BooleanOperatorNode* record = current.asBooleanOperator();
        const PathStep below(path_, node->id());
        return record != nullptr && isEmpty(resolveSlot(record->left)) && isEmpty(resolveSlot(record->right));
    }

    // The strict reading: comparisons, and `and`/`or` whose absent operands
    // are false.
    Register strict(const AnyASTNode& node)
    {
        if (stopsAt(node.id()))
            return program_.truth(false);
        const AnyASTNode& current = resolve(node);
        const BooleanOperatorNode* record = current.asBooleanOperator();
        if (!current.nodeType().isBooleanOperator() || record == nullptr)
            return program_.truth(false);
        const PathStep below(path_, node.id());
        const BooleanOperator op = *current.nodeType().payload<BooleanOperator>();

        if (EvaluationMath::isComparison(op)) {
            const Register left = number(slot(record->left));
            const Register right = number(slot(record->right));
            return program_.compare(op, left, right);
        }
        const Register left = record->left ? strict(*record->left) : program_.truth(false);
        const Register right = record->right ? strict(*record->right) : program_.truth(false);
        return op == BooleanOperator::and_ ? program_.conjunction(left, right) : program_.disjunction(left, right);
    }

    Register number(const AnyASTNode* node)
    {
        if (node == nullptr || stopsAt(node->id()))
            return program_.undefinedNumber();
        const AnyASTNode& current = resolve(*node);
        const PathStep below(path_, node->id());
        const NodeType type = current.nodeType();

        switch (type.kind()) {
        case NodeType::Kind::number:
            if (const NumberNode* record = current.asNumber())
                return program_.number(record->value);
            break;
        case NodeType::Kind::variable:
            if (const VariableNode* record = current.asVariable())
                return variable(record->name);
            break;
        case NodeType::Kind::constant:
            // The kind's payload decides, not the record's own setting.
            return program_.number(EvaluationMath::constantValue(*type.payload<MathConstant>()));
        case NodeType::Kind::arithmeticOperator:
            if (const ArithmeticOperatorNode* record = current.asArithmeticOperator()) {
                const Register left = number(slot(record->left));
                const Register right = number(slot(record->right));
                return program_.arithmetic(*type.payload<ArithmeticOperator>(), left, right);
            }
            break;
        case NodeType::Kind::function:
            if (const FunctionNode* record = current.asFunction())
                return function(*type.payload<MathFunction>(), *record);
            break;
        case NodeType::Kind::fraction:
            if (const FractionNode* record = current.asFraction()) {
                const Register numerator = number(slot(record->numerator));
                const Register denominator = number(slot(record->denominator));
                return program_.arithmetic(ArithmeticOperator::divide, numerator, denominator);
            }
            break;
        case NodeType::Kind::power:
            if (const PowerNode* record = current.asPower()) {
                const Register base = number(slot(record->base));
                const Register exponent = record->fixedExponent
                    ? program_.number(EvaluationMath::fromInteger(*record->fixedExponent))
                    : number(slot(record->exponent));
                return program_.power(base, exponent);
            }
            break;
        case NodeType::Kind::root:
            if (const RootNode* record = current.asRoot()) {
                const Register radicand = number(slot(record->radicand));
                return program_.root(radicand, rootDegree(*record));
            }
            break;
        case NodeType::Kind::grouping:
            if (const GroupingNode* record = current.asGrouping())
                return number(slot(record->content));
            break;
        case NodeType::Kind::booleanOperator: // a condition has no numeric value
        case NodeType::Kind::color:
            break;
        }
        return program_.undefinedNumber();
    }

    Register variable(const std::string& name)
    {
        if (name == "x")
            return program_.coordinate(LaneProgram::Axis::x);
        if (name == "y")
            return program_.coordinate(LaneProgram::Axis::y);
        if (name == "z")
            return program_.coordinate(LaneProgram::Axis::z);
        return program_.undefinedNumber();
    }

    // Called with the function's own step on the path, as the two below.
    Register function(MathFunction mathFunction, const FunctionNode& record)
    {
        if (record.arguments.empty())
            return program_.undefinedNumber();
        const Register first = number(&record.arguments[0]);
        if (EvaluationMath::argumentCount(mathFunction) == 1)
            return program_.function(mathFunction, first);
        if (record.arguments.size() < 2)
            return program_.undefinedNumber();
        return program_.function(mathFunction, first, number(&record.arguments[1]));
    }

    Register rootDegree(const RootNode& record)
    {
        if (record.fixedDegree && *record.fixedDegree != 0)
            return program_.number(EvaluationMath::fromInteger(*record.fixedDegree));
        if (record.index)
            return program_.rootDegree(number(&*record.index));
        return program_.number(EvaluationMath::kDefaultRootDegree);
    }

    LaneProgram& program_;
    const NodeResolver& resolver_;
    std::size_t visits_ = 0;
    Path path_;
};

std::uint8_t paintCode(BasicColor color)
{
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(color) + 1);
}

std::optional<BasicColor> colorOfPaintCode(std::uint8_t code)
{
    if (code == 0)
        return std::nullopt;
    return static_cast<BasicColor>(code - 1);
}

} // namespace

ConditionProgram::ConditionProgram(LaneProgram program)
    : program_(std::move(program))
{
}

std::optional<ConditionProgram> ConditionProgram::compile(std::span<const Rule> rules, const NodeResolver& resolver,
                                                         Grid grid)
{
    LaneProgram program(grid);
    ConditionCompiler compiler(program, resolver);
    for (const Rule& rule : rules) {
        const Register holds = compiler.condition(rule.condition);
        if (compiler.passedTheNodeBound())
            return std::nullopt;
        program.paint(holds, paintCode(rule.color));
    }
    program.seal();
    return ConditionProgram(std::move(program));
}

void ConditionProgram::paint(std::span<std::optional<BasicColor>> cells)
{
    if (cells.size() != grid().cellCount())
        throw std::invalid_argument("ConditionProgram::paint: the span must hold one entry per cell of the grid");
    const std::span<const std::uint8_t> codes = program_.run();
    for (std::size_t cell = 0; cell < cells.size(); ++cell)
        cells[cell] = colorOfPaintCode(codes[cell]);
}

} // namespace quorvane
