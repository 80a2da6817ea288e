// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/expression/ExpressionTreeBuilders.h"
#include "core/workspace/WorkspaceModel.h"
#include "core/workspace/WorkspaceTestSupport.h"

namespace quorvane::testing {

// Two rules with every node kind, a parent block hovered over one of its two
// measured sockets, a child block in the other, a root block without a node.
inline WorkspaceModel richWorkspace()
{
    // The sum 0.1 + 0.2 is not the double nearest 0.3, and -1e-300 is tiny, so a number writer
    // that rounds loses them. The nullopt arguments put absent parts in the tree as well.
    const AnyASTNode circle = color(
        BasicColor::green,
        condition(BooleanOperator::lessThanOrEqual,
                  arithmetic(ArithmeticOperator::add, power(variable("x"), std::nullopt, 2),
                             power(variable("y"), number(0.1 + 0.2), std::nullopt)),
                  fraction(function(MathFunction::max, {number(-1e-300), constant(MathConstant::pi)}),
                           root(grouping(constant(MathConstant::e)), number(3), std::nullopt))));
    const AnyASTNode band = color(BasicColor::purple, condition(BooleanOperator::or_, std::nullopt, std::nullopt));

    // The finished document holds 9 entries: 3 blocks, 2 connections, 2 nodes and 2 root ids.
    // WorkspaceCopyTest.cpp relies on that sum, for example 163 - 9 = 154 entries left after
    // recycling, so adding an entry here changes its expectations.
    WorkspaceModel workspace;
    const auto parent = makeBlock(idFor(1), Point{0.1, -7.25}, std::nullopt, std::nullopt, circle.id());
    parent->blockPosition().set(
        BlockPosition{Rect(10, 20, 120, 60), {{idFor(0x21), Rect(15, 25, 30, 20)}, {idFor(0x22), Rect(60, 25, 30, 20)}}});
    parent->isHovered().set(true);
    // Socket 0x22 is the free one, since the first connection below fills 0x21. The hover state is
    // written directly rather than found by a hit test.
    parent->hoveredSocket().set(idFor(0x22));
    workspace.addBlock(parent);
    workspace.addBlock(makeBlock(idFor(2), Point{40, 50}, idFor(1), Point{1.0 / 3.0, 5}, band.id()));
    workspace.addBlock(makeBlock(idFor(3), Point{-1e9, 1e-9}));
    workspace.addConnection({idFor(0x31), idFor(2), idFor(0x2F), idFor(1), idFor(0x21)});
    workspace.addConnection({idFor(0x32), idFor(3), idFor(0x2F), idFor(2), idFor(0x21)});
    workspace.setASTNode(circle);
    workspace.setASTNode(band);
    workspace.addRootNodeID(circle.id());
    workspace.addRootNodeID(band.id());
    return workspace;
}

} // namespace quorvane::testing
