// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/workspace/BlockPosition.h"

#include "core/Hashing.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {

// Converts measured block geometry to and from JSON and hashes it.
BlockPosition decodeJson(const JsonReader& json, JsonTag<BlockPosition>)
{
    BlockPosition position;
    position.frame = json.required<Rect>("frame");
    position.socketsPositions = json.required<BlockPosition::SocketFrames>("socketsPositions");
    return position;
}

Json encodeJson(const BlockPosition& position)
{
    return JsonObjectWriter()
        .write("frame", position.frame)
        .write("socketsPositions", position.socketsPositions)
        .take();
}

} // namespace quorvane

std::size_t std::hash<quorvane::BlockPosition>::operator()(const quorvane::BlockPosition& position) const noexcept
{
    std::size_t seed = std::hash<quorvane::Rect>{}(position.frame);
    std::size_t entries = 0;
    for (const auto& [socketID, frame] : position.socketsPositions) {
        // Socket and frame are mixed into one value before summing, so that the pairing counts:
        // two sockets that swap frames would otherwise give the same sum.
        std::size_t entry = std::hash<quorvane::Uuid>{}(socketID);
        quorvane::hashCombine(entry, std::hash<quorvane::Rect>{}(frame));
        entries += entry; // addition does not care about the map's order
    }
    // With no sockets, entries is 0 and is still combined. The sum is unsigned, so overflow just
    // wraps and stays independent of order.
    quorvane::hashCombine(seed, entries);
    return seed;
}
