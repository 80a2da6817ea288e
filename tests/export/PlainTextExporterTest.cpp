// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/ExpressionTreeBuilders.h"
#include "core/workspace/WorkspaceTestSupport.h"
#include "export/PlainTextExporter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quorvane::testing {
namespace {

TEST(PlainTextExporterLinesTest, OneLinePerRootBlockWithANode)
{
    const Uuid xID = Uuid::random();
    const AnyASTNode rule = color(BasicColor::red, condition(BooleanOperator::lessThan, variable("x", xID), number(3)));
    const AnyASTNode other = variable("z");

    WorkspaceModel workspace;
    workspace.setASTNode(rule);
    workspace.setASTNode(other);
    workspace.setASTNode(number(7, xID)); // the table's version of the rule's child wins
    workspace.addBlock(makeBlock(idFor(1), {}, std::nullopt, std::nullopt, rule.id()));
    workspace.addBlock(makeBlock(idFor(2), {}, std::nullopt, std::nullopt, other.id()));
    workspace.addBlock(makeBlock(idFor(3), {}, idFor(1), Point{0, 0}, xID)); // a child block: no line
    workspace.addBlock(makeBlock(idFor(4)));                                  // no node
    workspace.addBlock(makeBlock(idFor(5), {}, std::nullopt, std::nullopt, Uuid::random())); // node missing

    // Root blocks come in the workspace's own map order.
    EXPECT_THAT(PlainTextExporter::lines(workspace), ::testing::UnorderedElementsAre("(7 < 3)", "z"));
}

TEST(PlainTextExporterLinesTest, RootBlockWithoutNodeGivesNoLines)
{
    WorkspaceModel workspace;
    workspace.addBlock(makeBlock(idFor(1)));
    EXPECT_THAT(PlainTextExporter::lines(workspace), ::testing::IsEmpty());
}

} // namespace
} // namespace quorvane::testing
