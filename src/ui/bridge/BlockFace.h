// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvane {

class BlockDefinition;
class NodeType;
struct Socket;

// The arrangement of label, sockets and swatch on a block's face. The palette's
// static face, the placed block and the floating copy of a dragged block all
// pick it here, so a kind of block looks alike wherever it is shown.
enum class BlockFaceLayout {
    colorLayout, // swatch over the bottom socket
    logicLayout, // top socket, label, bottom socket (AND, OR)
    fractionLayout, // top socket, label, bottom socket, tight
    binaryLayout, // left socket, label, right socket
    rootLayout, // label, right socket
    powerLayout, // left socket, raised label
    unaryLayout, // label "(" only socket ")"
    labelOnlyLayout, // the label alone
};

// The case name, e.g. "binaryLayout".
std::string_view rawValue(BlockFaceLayout layout);

// A face: its layout and which input sockets fill its two slots. The first
// slot is the top, left or only socket, the second the bottom or right one;
// a slot is empty when the definition has no socket where the layout looks
// for one, and no space is kept for it.
struct BlockFace {
    BlockFaceLayout layout = BlockFaceLayout::labelOnlyLayout;
    std::optional<std::size_t> firstSlot; // index into inputSockets
    std::optional<std::size_t> secondSlot;

    friend bool operator==(const BlockFace&, const BlockFace&) = default;
};

// First match wins: a Color node always gets the colour layout; AND and OR with
// two inputs the logic layout; any other two-input kind the fraction layout
// (Fraction) or the binary one; one input gives the root, power or unary
// layout; everything else (no input, three or more, AND or OR with a count
// other than two) shows its label alone. Sockets are found by side, the first
// of each side in definition order; the unary layout takes the first socket
// whatever its side.
BlockFace blockFace(const NodeType& kind, const std::vector<Socket>& inputSockets);
BlockFace blockFace(const BlockDefinition& definition);

} // namespace quorvane
