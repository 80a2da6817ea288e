// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/workspace/WorkspaceCopy.h"

#include "core/DecodingError.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <variant>

namespace quorvane {
namespace {

// How the direct copy stands to the JSON round trip for one document.
enum class Verdict {
    copyDirectly,
    noJsonForm, // writing fails: the round trip gives nothing
    askJson,    // the round trip alone knows the answer
};

// One level of expression costs the reader at most three levels of nesting
// (a function argument: "nodeData", "arguments", the index). Trees up to this
// depth therefore stay far inside the reader's limit; deeper ones are
// answered by the round trip itself, which refuses them past that limit.
constexpr int deepestDirectNode = 128;
static_assert(3 * deepestDirectNode + 32 < JsonReader::maxDepth);

bool isFinite(Point point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

bool isFinite(const Rect& rect)
{
    return isFinite(rect.origin) && std::isfinite(rect.size.width) && std::isfinite(rect.size.height);
}

Verdict check(const AnyASTNode& node, int depth);

using Slot = const std::optional<AnyASTNode>*;

// The child slots of the records that have a fixed set of them.
std::array<Slot, 2> slotsOf(const ArithmeticOperatorNode& node) { return {&node.left, &node.right}; }
std::array<Slot, 2> slotsOf(const BooleanOperatorNode& node) { return {&node.left, &node.right}; }
std::array<Slot, 2> slotsOf(const FractionNode& node) { return {&node.numerator, &node.denominator}; }
std::array<Slot, 2> slotsOf(const PowerNode& node) { return {&node.base, &node.exponent}; }
std::array<Slot, 2> slotsOf(const RootNode& node) { return {&node.radicand, &node.index}; }
std::array<Slot, 1> slotsOf(const GroupingNode& node) { return {&node.content}; }
std::array<Slot, 1> slotsOf(const ColorNode& node) { return {&node.content}; }

template<class Record>
Verdict checkRecord(const Record& node, int depth)
{
    for (const Slot slot : slotsOf(node)) {
        if (!*slot)
            continue;
        if (const Verdict verdict = check(**slot, depth + 1); verdict != Verdict::copyDirectly)
            return verdict;
    }
    return Verdict::copyDirectly;
}

Verdict checkRecord(const NumberNode& node, int)
{
    return std::isfinite(node.value) ? Verdict::copyDirectly : Verdict::noJsonForm;
}

Verdict checkRecord(const VariableNode& node, int)
{
    // Text that is not valid UTF-8 fails to be written; the built-in names
    // are plain ASCII, and anything else is left to the writer to judge.
    const bool ascii = std::ranges::all_of(node.name, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? Verdict::copyDirectly : Verdict::askJson;
}

Verdict checkRecord(const ConstantNode&, int)
{
    return Verdict::copyDirectly;
}

Verdict checkRecord(const FunctionNode& node, int depth)
{
    for (const AnyASTNode& argument : node.arguments) {
        if (const Verdict verdict = check(argument, depth + 1); verdict != Verdict::copyDirectly)
            return verdict;
    }
    return Verdict::copyDirectly;
}

Verdict check(const AnyASTNode& node, int depth)
{
    if (depth > deepestDirectNode)
        return Verdict::askJson;
    return std::visit([depth](const auto& record) { return checkRecord(record, depth); }, node.node());
}

Verdict check(const WorkspaceModel& workspace)
{
    for (const auto& [key, block] : workspace.blocks) {
        const BlockPosition& measured = block->blockPosition().get();
        const std::optional<Point> relative = block->relativePosition().get();
        const auto finiteSocket = [](const auto& entry) { return isFinite(entry.second); };
        if (!isFinite(block->position().get()) || (relative && !isFinite(*relative)) || !isFinite(measured.frame)
            || !std::ranges::all_of(measured.socketsPositions, finiteSocket))
            return Verdict::noJsonForm;
    }
    for (const auto& [key, node] : workspace.astNodes) {
        if (const Verdict verdict = check(node, 0); verdict != Verdict::copyDirectly)
            return verdict;
    }
    return Verdict::copyDirectly;
}

// The reader makes each container afresh and inserts the entries one by one
// in the order the writer met them. Doing the same here gives a copy whose
// containers yield their entries in the order a round trip's would.
template<class Container>
Container refilled(const Container& source)
{
    Container copy;
    for (const auto& entry : source)
        copy.insert(entry);
    return copy;
}

std::shared_ptr<WorkspaceBlock> copyBlock(const WorkspaceBlock& block)
{
    auto copy = std::make_shared<WorkspaceBlock>(block.id(), block.definitionID(), block.position().get(),
                                                 block.astNodeID().get(), block.parentBlockID().get(),
                                                 block.relativePosition().get());
    const BlockPosition& measured = block.blockPosition().get();
    copy->blockPosition().setSilently(BlockPosition{measured.frame, refilled(measured.socketsPositions)});
    copy->isHovered().setSilently(block.isHovered().get());
    copy->hoveredSocket().setSilently(block.hoveredSocket().get());
    return copy;
}

} // namespace

std::optional<WorkspaceModel> WorkspaceCopy::jsonRoundTrip(const WorkspaceModel& workspace)
{
    try {
        return decodeJsonText<WorkspaceModel>(encodeJsonText(workspace));
    } catch (const EncodingError&) {
        return std::nullopt;
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

std::optional<WorkspaceModel> WorkspaceCopy::make(const WorkspaceModel& workspace)
{
    switch (check(workspace)) {
    case Verdict::noJsonForm:
        return std::nullopt;
    case Verdict::askJson:
        return jsonRoundTrip(workspace);
    case Verdict::copyDirectly:
        break;
    }
    WorkspaceModel copy;
    for (const auto& [key, block] : workspace.blocks)
        copy.blocks.insert_or_assign(key, copyBlock(*block));
    copy.connections = refilled(workspace.connections);
    copy.astNodes = refilled(workspace.astNodes);
    copy.rootNodeIDs = refilled(workspace.rootNodeIDs);
    return copy;
}

} // namespace quorvane
