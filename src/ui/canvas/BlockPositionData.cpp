// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/canvas/BlockPositionData.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/workspace/BlockPosition.h"

namespace quorvane {

// Converts a block's measured frame and its socket frames to and from JSON, and hashes the pair.
// The reader and the writer must name the same two keys, or a written record could not be read
// back.
BlockPositionData decodeJson(const JsonReader& json, JsonTag<BlockPositionData>)
{
    BlockPositionData data;
    data.blockPosition = json.required<Rect>("blockPosition");
    data.socketsPositions = json.required<std::unordered_map<Uuid, Rect>>("socketsPositions");
    return data;
}

Json encodeJson(const BlockPositionData& data)
{
    return JsonObjectWriter()
        .write("blockPosition", data.blockPosition)
        .write("socketsPositions", data.socketsPositions)
        .take();
}

} // namespace quorvane

// Equal records hash alike because the temporary BlockPosition carries the same frame and map that
// the record's operator== compares.
std::size_t std::hash<quorvane::BlockPositionData>::operator()(const quorvane::BlockPositionData& data) const noexcept
{
    // Nothing hashes these records often; one hash rule for both is worth a copy.
    return std::hash<quorvane::BlockPosition>{}(quorvane::BlockPosition{data.blockPosition, data.socketsPositions});
}
