// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"
#include "core/JsonFwd.h"
#include "core/Uuid.h"

#include <cstddef>
#include <functional>
#include <unordered_map>

namespace quorvane {

// The geometry a placed block's view last measured, in the canvas coordinate
// space. A new measurement replaces the whole value; an unmeasured block has
// the zero frame and no socket frames (and so is never hit by a hover test).
struct BlockPosition {
    using SocketFrames = std::unordered_map<Uuid, Rect>;

    Rect frame;
    SocketFrames socketsPositions; // socket id -> frame of that socket

    // Rectangles compare standardized; the socket maps compare as sets of entries.
    friend bool operator==(const BlockPosition&, const BlockPosition&) = default;
};

// {"frame": [[x, y], [w, h]], "socketsPositions": [id, rect, id, rect, ...]};
// both keys always written and required.
BlockPosition decodeJson(const JsonReader& json, JsonTag<BlockPosition>);
Json encodeJson(const BlockPosition& position);

} // namespace quorvane

// The frame, then the socket entries combined independently of their order,
// so equal values hash alike whatever order their maps hold.
template<>
struct std::hash<quorvane::BlockPosition> {
    std::size_t operator()(const quorvane::BlockPosition& position) const noexcept;
};
