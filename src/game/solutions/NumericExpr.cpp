// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/solutions/NumericExpr.h"

#include <utility>

namespace quorvane {

// Builds the nodes of a numeric expression tree; no arithmetic is done here. Outside code starts
// at the public factories, because the constructor is private: leaves hand it two null children
// directly, while the other factories go through a helper for one or two operands. The helpers
// move their operands into new const nodes, so a tree grows only upwards, by becoming an operand
// of a new node.
NumericExpr::NumericExpr(Kind kind, double value, std::shared_ptr<const NumericExpr> left,
                         std::shared_ptr<const NumericExpr> right)
    : kind_(kind), value_(value), left_(std::move(left)), right_(std::move(right))
{
}

// Operand order is kept: subtract(variableX(), number(2)) has x on the left and 2 on the right,
// and swapping them would mean 2 - x.
NumericExpr NumericExpr::binary(Kind kind, NumericExpr left, NumericExpr right)
{
    return {kind, 0.0, std::make_shared<const NumericExpr>(std::move(left)),
            std::make_shared<const NumericExpr>(std::move(right))};
}

NumericExpr NumericExpr::unary(Kind kind, NumericExpr operand)
{
    // The null right child is what later makes emitOperands take its single-operand branch.
    return {kind, 0.0, std::make_shared<const NumericExpr>(std::move(operand)), nullptr};
}

NumericExpr NumericExpr::number(double value) { return {Kind::number, value, nullptr, nullptr}; }
NumericExpr NumericExpr::add(NumericExpr l, NumericExpr r) { return binary(Kind::add, std::move(l), std::move(r)); }
NumericExpr NumericExpr::subtract(NumericExpr l, NumericExpr r) { return binary(Kind::subtract, std::move(l), std::move(r)); }
NumericExpr NumericExpr::multiply(NumericExpr l, NumericExpr r) { return binary(Kind::multiply, std::move(l), std::move(r)); }
NumericExpr NumericExpr::divide(NumericExpr l, NumericExpr r) { return binary(Kind::divide, std::move(l), std::move(r)); }
NumericExpr NumericExpr::modulo(NumericExpr l, NumericExpr r) { return binary(Kind::modulo, std::move(l), std::move(r)); }
NumericExpr NumericExpr::powerOfTwo(NumericExpr operand) { return unary(Kind::powerOfTwo, std::move(operand)); }
NumericExpr NumericExpr::powerOfThree(NumericExpr operand) { return unary(Kind::powerOfThree, std::move(operand)); }
NumericExpr NumericExpr::grouping(NumericExpr operand) { return unary(Kind::grouping, std::move(operand)); }
NumericExpr NumericExpr::variableX() { return {Kind::variableX, 0.0, nullptr, nullptr}; }
NumericExpr NumericExpr::variableY() { return {Kind::variableY, 0.0, nullptr, nullptr}; }
NumericExpr NumericExpr::variableZ() { return {Kind::variableZ, 0.0, nullptr, nullptr}; }

} // namespace quorvane
