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
#include <utility>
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

// Whether the earlier copy holds, under the same key, this very node: the
// same identity, kind and record. Such a node was checked when that copy
// was made, or came out of a JSON round trip, which writes only what it can
// read back; either way it copies directly as the round trip would copy it.
bool checkedBefore(const Uuid& key, const AnyASTNode& node, const WorkspaceModel::NodeMap* earlierNodes)
{
    if (earlierNodes == nullptr)
        return false;
    const auto earlier = earlierNodes->find(key);
    return earlier != earlierNodes->end() && earlier->second.id() == node.id()
        && earlier->second.nodeType() == node.nodeType() && &earlier->second.node() == &node.node();
}

Verdict check(const WorkspaceModel& workspace, const WorkspaceModel::NodeMap* earlierNodes)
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
        if (checkedBefore(key, node, earlierNodes))
            continue;
        if (const Verdict verdict = check(node, 0); verdict != Verdict::copyDirectly)
            return verdict;
    }
    return Verdict::copyDirectly;
}

// Gives the node an entry's key and value; a set's entry is its key.
template<class Node, class Entry>
void fill(Node& node, Entry&& entry)
{
    if constexpr (requires { node.mapped(); }) {
        node.key() = entry.first;
        node.mapped() = std::forward<Entry>(entry).second;
    } else {
        node.value() = std::forward<Entry>(entry);
    }
}

template<class Entry>
const auto& keyOf(const Entry& entry)
{
    if constexpr (requires { entry.first; })
        return entry.first;
    else
        return entry;
}

// Inserts the entry as insert() would, in a node taken from spare while it
// has any. A node is placed exactly where a new one would be, so the order
// the container yields stays a refilled container's. The node spare holds
// under the same key comes first: what it held is most often what it gets
// again (a block or node no edit has touched since), whose release then
// meets memory just read instead of memory long out of the caches.
template<class Container, class Entry>
void insertReusing(Container& copy, Entry&& entry, Container* spare)
{
    if (spare == nullptr || spare->empty()) {
        copy.insert(std::forward<Entry>(entry));
        return;
    }
    auto node = spare->extract(keyOf(entry));
    if (node.empty())
        node = spare->extract(spare->begin());
    fill(node, std::forward<Entry>(entry));
    copy.insert(std::move(node));
}

// The reader makes each container afresh and inserts the entries one by one
// in the order the writer met them. Doing the same here gives a copy whose
// containers yield their entries in the order a round trip's would.
template<class Container>
Container refilled(const Container& source, Container* spare = nullptr)
{
    Container copy;
    for (const auto& entry : source)
        insertReusing(copy, entry, spare);
    return copy;
}

// A new object with the block's fields and the measured frames given.
std::shared_ptr<WorkspaceBlock> blockMeasured(const WorkspaceBlock& block, BlockPosition measured)
{
    auto copy = std::make_shared<WorkspaceBlock>(block.id(), block.definitionID(), block.position().get(),
                                                 block.astNodeID().get(), block.parentBlockID().get(),
                                                 block.relativePosition().get());
    copy->blockPosition().setSilently(std::move(measured));
    copy->isHovered().setSilently(block.isHovered().get());
    copy->hoveredSocket().setSilently(block.hoveredSocket().get());
    return copy;
}

std::shared_ptr<WorkspaceBlock> copyBlock(const WorkspaceBlock& block)
{
    const BlockPosition& measured = block.blockPosition().get();
    return blockMeasured(block, BlockPosition{measured.frame, refilled(measured.socketsPositions)});
}

bool sameFrame(const Rect& a, const Rect& b)
{
    // Exact, not Rect's own equality, which compares standardized rectangles.
    return a.origin == b.origin && a.size == b.size;
}

// Whether copyBlock(live) would give a block equal in every field to the
// earlier copy's, socket frames in the same order.
bool copiesAs(const WorkspaceBlock& live, const WorkspaceBlock& earlier)
{
    if (live.id() != earlier.id() || live.definitionID() != earlier.definitionID()
        || live.position().get() != earlier.position().get() || live.astNodeID().get() != earlier.astNodeID().get()
        || live.parentBlockID().get() != earlier.parentBlockID().get()
        || live.relativePosition().get() != earlier.relativePosition().get()
        || live.isHovered().get() != earlier.isHovered().get()
        || live.hoveredSocket().get() != earlier.hoveredSocket().get())
        return false;
    const BlockPosition& measured = live.blockPosition().get();
    const BlockPosition& kept = earlier.blockPosition().get();
    if (!sameFrame(measured.frame, kept.frame) || measured.socketsPositions.size() != kept.socketsPositions.size())
        return false;
    const auto sameEntry = [](const auto& a, const auto& b) {
        return a.first == b.first && sameFrame(a.second, b.second);
    };
    // The order a copy's sockets come in is the refilled map's, which only
    // a refilled map can tell once there are two.
    if (measured.socketsPositions.size() < 2)
        return std::ranges::equal(measured.socketsPositions, kept.socketsPositions, sameEntry);
    return std::ranges::equal(refilled(measured.socketsPositions), kept.socketsPositions, sameEntry);
}

// Copying directly was found sound for the workspace.
WorkspaceModel directCopy(const WorkspaceModel& workspace, const WorkspaceModel::BlockMap* earlierBlocks,
                          WorkspaceModel* recycled)
{
    WorkspaceModel copy;
    for (const auto& [key, block] : workspace.blocks) {
        std::shared_ptr<WorkspaceBlock> kept;
        if (earlierBlocks) {
            const auto earlier = earlierBlocks->find(key);
            if (earlier != earlierBlocks->end() && copiesAs(*block, *earlier->second))
                kept = earlier->second;
        }
        // Keys are unique, so inserting is what insert_or_assign did.
        insertReusing(copy.blocks, WorkspaceModel::BlockMap::value_type{key, kept ? std::move(kept) : copyBlock(*block)},
                      recycled ? &recycled->blocks : nullptr);
    }
    copy.connections = refilled(workspace.connections, recycled ? &recycled->connections : nullptr);
    copy.astNodes = refilled(workspace.astNodes, recycled ? &recycled->astNodes : nullptr);
    copy.rootNodeIDs = refilled(workspace.rootNodeIDs, recycled ? &recycled->rootNodeIDs : nullptr);
    return copy;
}

std::optional<WorkspaceModel> makeCopy(const WorkspaceModel& workspace, const WorkspaceModel* earlier,
                                       WorkspaceModel* recycled = nullptr)
{
    switch (check(workspace, earlier ? &earlier->astNodes : nullptr)) {
    case Verdict::noJsonForm:
        return std::nullopt;
    case Verdict::askJson:
        return WorkspaceCopy::jsonRoundTrip(workspace);
    case Verdict::copyDirectly:
        break;
    }
    return directCopy(workspace, earlier ? &earlier->blocks : nullptr, recycled);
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
    return makeCopy(workspace, nullptr);
}

std::optional<WorkspaceModel> WorkspaceCopy::make(const WorkspaceModel& workspace, const WorkspaceModel& earlierCopy)
{
    return makeCopy(workspace, &earlierCopy);
}

std::optional<WorkspaceModel> WorkspaceCopy::make(const WorkspaceModel& workspace, const WorkspaceModel& earlierCopy,
                                                  WorkspaceModel& recycled)
{
    return makeCopy(workspace, &earlierCopy, &recycled);
}

void WorkspaceCopy::unshare(WorkspaceModel& document)
{
    for (auto& [key, block] : document.blocks)
        if (block.use_count() > 1) // a copied map keeps its order
            block = blockMeasured(*block, block->blockPosition().get());
}

} // namespace quorvane
