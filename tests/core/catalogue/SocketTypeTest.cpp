// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/SocketType.h"

#include "core/expression/NodeType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace quorvane {
namespace {

// One node of every kind, and a second payload where the payload might
// wrongly matter.
const std::vector<NodeType> everyKind = {
    NodeType::number(),
    NodeType::variable(),
    NodeType::constant(MathConstant::pi),
    NodeType::arithmeticOperator(ArithmeticOperator::add),
    NodeType::arithmeticOperator(ArithmeticOperator::modulo),
    NodeType::booleanOperator(BooleanOperator::and_),
    NodeType::booleanOperator(BooleanOperator::equals),
    NodeType::function(MathFunction::sin),
    NodeType::fraction(),
    NodeType::power(),
    NodeType::root(),
    NodeType::grouping(),
    NodeType::color(),
};

// A row names the whole set of kinds its socket takes. A kind left out is expected to be refused,
// so each row tests refusals as well as acceptances.
struct AcceptanceRow {
    SocketType socketType;
    std::vector<NodeType::Kind> accepted;
};

using Kind = NodeType::Kind;
// The expression row leaves out only booleanOperator. Acceptance is not symmetric: a variable
// socket also takes a number, while a number socket refuses a variable.
const AcceptanceRow acceptanceTable[] = {
    {SocketType::expression,
     {Kind::number, Kind::variable, Kind::constant, Kind::arithmeticOperator, Kind::function, Kind::fraction,
      Kind::power, Kind::root, Kind::grouping, Kind::color}},
    {SocketType::number, {Kind::number}},
    {SocketType::variable, {Kind::variable, Kind::number}},
    {SocketType::function, {Kind::function}},
    {SocketType::operator_, {Kind::arithmeticOperator, Kind::booleanOperator}},
    {SocketType::boolean, {Kind::booleanOperator}},
};

TEST(SocketType, AcceptsExactlyTheKindsOfItsRow)
{
    // The loop sees only socket types that have a row, so a new SocketType stays untested until it
    // gets one.
    for (const AcceptanceRow& row : acceptanceTable) {
        for (const NodeType& node : everyKind) {
            SCOPED_TRACE(::testing::Message() << rawValue(row.socketType) << " socket, node " << node);
            // The search goes by kind alone, ignoring the payload. Add and modulo therefore expect
            // the same answer, and an accepts that looked at the operator would fail on one of
            // them.
            const bool listed = std::find(row.accepted.begin(), row.accepted.end(), node.kind()) != row.accepted.end();
            EXPECT_EQ(accepts(row.socketType, node), listed);
        }
    }
}

} // namespace
} // namespace quorvane
