// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/ExpressionTreeBuilders.h"
#include "export/MathMLExporter.h"

#include <gtest/gtest.h>

namespace quorvane::testing {
namespace {

TEST(MathMLExporterTest, DocumentWrapsTheFragmentInAMathElement)
{
    // The expected text calls mathML() itself, so this test pins the wrapper and its namespace and
    // leaves the fragment's own content to other checks.
    const AnyASTNode tree = condition(BooleanOperator::lessThan, variable("x"), number(4));
    EXPECT_EQ(MathMLExporter::document(tree),
              "<math xmlns=\"http://www.w3.org/1998/Math/MathML\">" + MathMLExporter::mathML(tree) + "</math>");
}

} // namespace
} // namespace quorvane::testing
