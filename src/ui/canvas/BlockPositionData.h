// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"
#include "core/JsonFwd.h"
#include "core/Uuid.h"

#include <cstddef>
#include <functional>
#include <unordered_map>

namespace quorvane {

// A block's measured geometry as a record of its own: the same content as the
// workspace document's BlockPosition, under different JSON keys.
struct BlockPositionData {
    Rect blockPosition; // the block's measured frame
    std::unordered_map<Uuid, Rect> socketsPositions; // socket id -> measured frame

    // The frame first, then the socket maps as sets of entries.
    friend bool operator==(const BlockPositionData&, const BlockPositionData&) = default;
};

// {"blockPosition": [[x, y], [w, h]], "socketsPositions": [id, rect, id, rect, ...]};
// both keys required, other keys ignored.
BlockPositionData decodeJson(const JsonReader& json, JsonTag<BlockPositionData>);
Json encodeJson(const BlockPositionData& data);

} // namespace quorvane

// Hashed like BlockPosition: the frame, then the socket entries combined
// independently of their order.
template<>
struct std::hash<quorvane::BlockPositionData> {
    std::size_t operator()(const quorvane::BlockPositionData& data) const noexcept;
};
