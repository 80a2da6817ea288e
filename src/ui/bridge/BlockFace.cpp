// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bridge/BlockFace.h"

#include "core/catalogue/BlockDefinition.h"
#include "core/catalogue/Socket.h"
#include "core/expression/NodeType.h"

namespace quorvane {
namespace {

// Picks how a block's face is arranged from its node type and number of inputs, then finds which
// input socket goes in which slot. blockFace asks chooseLayout for the arrangement, and firstAt
// turns a side that the arrangement uses into an index into the socket list. For a Fraction whose
// sockets are listed bottom then top, the first slot gets index 1 and the second index 0. Nothing
// is stored between calls.
std::optional<std::size_t> firstAt(const std::vector<Socket>& sockets, SocketPosition side)
{
    for (std::size_t index = 0; index < sockets.size(); ++index) {
        if (sockets[index].position == side)
            return index;
    }
    return std::nullopt;
}

BlockFaceLayout chooseLayout(const NodeType& kind, std::size_t inputCount)
{
    const bool isLogic = kind == NodeType::booleanOperator(BooleanOperator::and_)
        || kind == NodeType::booleanOperator(BooleanOperator::or_);
    // Tested before the input count, so a Color node keeps its layout even with no inputs; its
    // slot is then empty.
    if (kind == NodeType::color())
        return BlockFaceLayout::colorLayout;
    if (inputCount == 2) {
        if (isLogic)
            return BlockFaceLayout::logicLayout;
        return kind == NodeType::fraction() ? BlockFaceLayout::fractionLayout : BlockFaceLayout::binaryLayout;
    }
    // Two inputs have already returned above, so whatever passes this line has exactly one.
    if (inputCount != 1)
        return BlockFaceLayout::labelOnlyLayout;
    if (kind == NodeType::root())
        return BlockFaceLayout::rootLayout;
    if (kind == NodeType::power())
        return BlockFaceLayout::powerLayout;
    return BlockFaceLayout::unaryLayout;
}

} // namespace

std::string_view rawValue(BlockFaceLayout layout)
{
    switch (layout) {
    case BlockFaceLayout::colorLayout: return "colorLayout";
    case BlockFaceLayout::logicLayout: return "logicLayout";
    case BlockFaceLayout::fractionLayout: return "fractionLayout";
    case BlockFaceLayout::binaryLayout: return "binaryLayout";
    case BlockFaceLayout::rootLayout: return "rootLayout";
    case BlockFaceLayout::powerLayout: return "powerLayout";
    case BlockFaceLayout::unaryLayout: return "unaryLayout";
    case BlockFaceLayout::labelOnlyLayout: return "labelOnlyLayout";
    }
    // Reached only by a value outside the enumerators, since the switch returns for each of them.
    return "labelOnlyLayout";
}

BlockFace blockFace(const NodeType& kind, const std::vector<Socket>& inputSockets)
{
    using enum SocketPosition;
    const BlockFaceLayout layout = chooseLayout(kind, inputSockets.size());
    switch (layout) {
    case BlockFaceLayout::colorLayout: return {layout, std::nullopt, firstAt(inputSockets, bottom)};
    case BlockFaceLayout::logicLayout:
    case BlockFaceLayout::fractionLayout:
        return {layout, firstAt(inputSockets, top), firstAt(inputSockets, bottom)};
    case BlockFaceLayout::binaryLayout: return {layout, firstAt(inputSockets, left), firstAt(inputSockets, right)};
    case BlockFaceLayout::rootLayout: return {layout, std::nullopt, firstAt(inputSockets, right)};
    case BlockFaceLayout::powerLayout: return {layout, firstAt(inputSockets, left), std::nullopt};
    // chooseLayout gives this layout only for exactly one input, so index 0 exists.
    case BlockFaceLayout::unaryLayout: return {layout, std::size_t{0}, std::nullopt};
    case BlockFaceLayout::labelOnlyLayout: break;
    }
    return {layout, std::nullopt, std::nullopt};
}

BlockFace blockFace(const BlockDefinition& definition)
{
    return blockFace(definition.astNode(), definition.inputSockets());
}

} // namespace quorvane
