// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Uuid.h"

#include <cstddef>
#include <functional>

namespace quorvane {

// One socket of one placed block: a drop target, a highlighted socket or the
// socket a hint points at. Socket identifiers come from the block definition
// and repeat on every block of that kind, so only the pair names one socket
// on the workspace.
struct SocketTarget {
    Uuid blockID; // the placed block (WorkspaceBlock::id)
    Uuid socketID; // the socket in that block's definition

    // Block first: an unequal block decides without looking at the socket.
    friend bool operator==(const SocketTarget&, const SocketTarget&) = default;
};

} // namespace quorvane

// Combines the block, then the socket.
template<>
struct std::hash<quorvane::SocketTarget> {
    std::size_t operator()(const quorvane::SocketTarget& target) const noexcept;
};
