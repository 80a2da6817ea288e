// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvane {

// How an empty socket looks while a block is dragged or a hint is shown.
enum class SocketHighlightState {
    none, // neither a candidate for the dragged block nor hinted
    accepting, // the dragged block may be dropped here
    rejecting, // the dragged block may not be dropped here
    hinting, // the active hint points at this socket
};

} // namespace quorvane
