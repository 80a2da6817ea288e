// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>

namespace quorvane {

// A numeric term of a reference solution, written as data. Each node becomes
// exactly one block of the level's blueprint, so the tree's shape (left or
// right nesting, groupings) is part of the solution, not an accident of
// spelling. Trees are immutable; copies share their subtrees.
class NumericExpr {
public:
    enum class Kind : std::uint8_t {
        number,
        add,
        subtract,
        multiply,
        divide,
        modulo,
        powerOfTwo,
        powerOfThree,
        grouping,
        variableX,
        variableY,
        variableZ,
    };

    static NumericExpr number(double value);
    static NumericExpr add(NumericExpr left, NumericExpr right);
    static NumericExpr subtract(NumericExpr left, NumericExpr right);
    static NumericExpr multiply(NumericExpr left, NumericExpr right);
    static NumericExpr divide(NumericExpr left, NumericExpr right);
    static NumericExpr modulo(NumericExpr left, NumericExpr right);
    static NumericExpr powerOfTwo(NumericExpr operand);
    static NumericExpr powerOfThree(NumericExpr operand);
    static NumericExpr grouping(NumericExpr operand);
    static NumericExpr variableX();
    static NumericExpr variableY();
    static NumericExpr variableZ();

    Kind kind() const { return kind_; }
    // The constant of a `number` node; 0 for every other kind.
    double value() const { return value_; }
    // The left operand, or the only operand of a power or grouping; null for leaves.
    const NumericExpr* left() const { return left_.get(); }
    // The right operand of a two-operand node; null otherwise.
    const NumericExpr* right() const { return right_.get(); }

private:
    NumericExpr(Kind kind, double value, std::shared_ptr<const NumericExpr> left,
                std::shared_ptr<const NumericExpr> right);
    static NumericExpr binary(Kind kind, NumericExpr left, NumericExpr right);
    static NumericExpr unary(Kind kind, NumericExpr operand);

    Kind kind_;
    double value_;
    std::shared_ptr<const NumericExpr> left_;
    std::shared_ptr<const NumericExpr> right_;
};

} // namespace quorvane
