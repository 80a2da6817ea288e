// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/PlainTextExporter.h"

#include "export/ExpressionNotation.h"

namespace quorvane::PlainTextExporter {
namespace {

// Writes expressions as one-line plain text, either a single tree or one line per root block of a
// workspace. lines finds each block's node and passes it to text, whose notation object inherits
// the walk over the tree and supplies only the wording of each node kind. Names and symbols go in
// unescaped.
class PlainTextNotation final : public ExpressionNotation {
protected:
    std::string number(std::string_view numberText) const override { return std::string(numberText); }
    std::string variable(std::string_view name) const override { return std::string(name); }
    std::string constant(MathConstant constant) const override { return std::string(rawValue(constant)); }

    std::string operation(std::string_view left, std::string_view symbol, std::string_view right) const override
    {
        return concat({"(", left, " ", symbol, " ", right, ")"});
    }

    std::string function(std::string_view name, const std::vector<std::string>& arguments) const override
    {
        return concat({name, "(", joined(arguments, ", "), ")"});
    }

    std::string fraction(std::string_view numerator, std::string_view denominator) const override
    {
        // Both parts get brackets of their own, so one half is (1)/(2).
        return concat({"(", numerator, ")/(", denominator, ")"});
    }

    std::string power(std::string_view base, std::string_view exponent) const override
    {
        return concat({base, "^", exponent});
    }

    std::string grouping(std::string_view content) const override { return concat({"(", content, ")"}); }
    std::string squareRoot(std::string_view radicand) const override { return concat({"sqrt(", radicand, ")"}); }

    std::string generalRoot(std::string_view radicand, std::string_view index) const override
    {
        // The degree comes last: the cube root of x is nthroot(x, 3).
        return concat({"nthroot(", radicand, ", ", index, ")"});
    }

    std::string emptyRoot() const override { return squareRoot(""); }
};

} // namespace

std::string text(const AnyASTNode& node, const NodeResolver& nodeResolver)
{
    return PlainTextNotation().write(node, nodeResolver);
}

std::vector<std::string> lines(const WorkspaceModel& workspace)
{
    // Returns pointers into the workspace's node table, which is captured by reference; this holds
    // because the resolver is used only within this call. Null for an unknown identifier makes the
    // walk keep the stored child.
    const NodeResolver resolver = [&workspace](const Uuid& id) -> const AnyASTNode* {
        const auto found = workspace.astNodes.find(id);
        return found == workspace.astNodes.end() ? nullptr : &found->second;
    };
    std::vector<std::string> result;
    for (const auto& block : workspace.rootBlocks()) {
        const std::optional<Uuid> nodeID = block->astNodeID().get();
        // Blocks without a node, or whose node is not found below, add no line, so an index in the
        // result need not match one in rootBlocks.
        if (!nodeID)
            continue;
        if (const std::optional<AnyASTNode> node = workspace.astNode(*nodeID))
            result.push_back(text(*node, resolver));
    }
    return result;
}

} // namespace quorvane::PlainTextExporter
