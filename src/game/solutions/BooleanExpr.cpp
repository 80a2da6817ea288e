// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/solutions/BooleanExpr.h"

#include <utility>

namespace quorvane {

// Builds immutable condition trees. Each named factory picks a Kind and moves its operands into
// one of two private constructors, chosen by whether the operands are numeric terms or conditions.
// Operands sit behind shared pointers to const, so copying a condition shares its subtrees instead
// of cloning them.
BooleanExpr::BooleanExpr(Kind kind, NumericExpr left, NumericExpr right)
    : kind_(kind),
      leftTerm_(std::make_shared<const NumericExpr>(std::move(left))),
      rightTerm_(std::make_shared<const NumericExpr>(std::move(right)))
{
}

// Leaves both term pointers null, as the accessors promise for and_ and or_. The indirection is
// required here, since a class cannot hold members of its own type by value.
BooleanExpr::BooleanExpr(Kind kind, BooleanExpr left, BooleanExpr right)
    : kind_(kind),
      leftCondition_(std::make_shared<const BooleanExpr>(std::move(left))),
      rightCondition_(std::make_shared<const BooleanExpr>(std::move(right)))
{
}

BooleanExpr BooleanExpr::equals(NumericExpr l, NumericExpr r) { return {Kind::equals, std::move(l), std::move(r)}; }
BooleanExpr BooleanExpr::greaterThan(NumericExpr l, NumericExpr r) { return {Kind::greaterThan, std::move(l), std::move(r)}; }
BooleanExpr BooleanExpr::lessThan(NumericExpr l, NumericExpr r) { return {Kind::lessThan, std::move(l), std::move(r)}; }
BooleanExpr BooleanExpr::greaterThanOrEqual(NumericExpr l, NumericExpr r) { return {Kind::greaterThanOrEqual, std::move(l), std::move(r)}; }
BooleanExpr BooleanExpr::lessThanOrEqual(NumericExpr l, NumericExpr r) { return {Kind::lessThanOrEqual, std::move(l), std::move(r)}; }
BooleanExpr BooleanExpr::and_(BooleanExpr l, BooleanExpr r) { return {Kind::and_, std::move(l), std::move(r)}; }
BooleanExpr BooleanExpr::or_(BooleanExpr l, BooleanExpr r) { return {Kind::or_, std::move(l), std::move(r)}; }

} // namespace quorvane
