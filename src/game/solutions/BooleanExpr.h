// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/solutions/NumericExpr.h"

#include <cstdint>
#include <memory>

namespace quorvane {

// A condition of a reference solution: a comparison of two numeric terms, or
// two conditions joined by and/or. As with NumericExpr, every node becomes one
// block, and the first operand is always the left one (input 0).
class BooleanExpr {
public:
    // `and_` and `or_`: `and` and `or` are reserved words in C++.
    enum class Kind : std::uint8_t {
        equals,
        greaterThan,
        lessThan,
        greaterThanOrEqual,
        lessThanOrEqual,
        and_,
        or_,
    };

    static BooleanExpr equals(NumericExpr left, NumericExpr right);
    static BooleanExpr greaterThan(NumericExpr left, NumericExpr right);
    static BooleanExpr lessThan(NumericExpr left, NumericExpr right);
    static BooleanExpr greaterThanOrEqual(NumericExpr left, NumericExpr right);
    static BooleanExpr lessThanOrEqual(NumericExpr left, NumericExpr right);
    static BooleanExpr and_(BooleanExpr left, BooleanExpr right);
    static BooleanExpr or_(BooleanExpr left, BooleanExpr right);

    Kind kind() const { return kind_; }
    bool isComparison() const { return kind_ != Kind::and_ && kind_ != Kind::or_; }

    // The operands of a comparison; null for `and_` and `or_`.
    const NumericExpr* leftTerm() const { return leftTerm_.get(); }
    const NumericExpr* rightTerm() const { return rightTerm_.get(); }
    // The operands of `and_` and `or_`; null for comparisons.
    const BooleanExpr* leftCondition() const { return leftCondition_.get(); }
    const BooleanExpr* rightCondition() const { return rightCondition_.get(); }

private:
    BooleanExpr(Kind kind, NumericExpr left, NumericExpr right);
    BooleanExpr(Kind kind, BooleanExpr left, BooleanExpr right);

    Kind kind_;
    std::shared_ptr<const NumericExpr> leftTerm_;
    std::shared_ptr<const NumericExpr> rightTerm_;
    std::shared_ptr<const BooleanExpr> leftCondition_;
    std::shared_ptr<const BooleanExpr> rightCondition_;
};

} // namespace quorvane
