// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/workspace/BlockConnection.h"

#include "core/Hashing.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {

// Converts connections to and from JSON and hashes them for unordered containers. The hash draws
// on the same five fields that the defaulted equality compares, so equal connections hash alike.
BlockConnection decodeJson(const JsonReader& json, JsonTag<BlockConnection>)
{
    // Initializers run in order, so of several missing keys the first in field order is the one
    // reported.
    return BlockConnection{
        .id = json.required<Uuid>("id"),
        .fromBlockID = json.required<Uuid>("fromBlockID"),
        .fromSocketID = json.required<Uuid>("fromSocketID"),
        .toBlockID = json.required<Uuid>("toBlockID"),
        .toSocketID = json.required<Uuid>("toSocketID"),
    };
}

Json encodeJson(const BlockConnection& connection)
{
    return JsonObjectWriter()
        .write("id", connection.id)
        .write("fromBlockID", connection.fromBlockID)
        .write("fromSocketID", connection.fromSocketID)
        .write("toBlockID", connection.toBlockID)
        .write("toSocketID", connection.toSocketID)
        .take();
}

} // namespace quorvane

std::size_t std::hash<quorvane::BlockConnection>::operator()(const quorvane::BlockConnection& connection) const noexcept
{
    const std::hash<quorvane::Uuid> hashUuid;
    std::size_t seed = hashUuid(connection.id);
    // Pointers spare a copy of each id. A field that equality ignored must not be added here, or
    // equal connections could hash apart.
    for (const auto* field : {&connection.fromBlockID, &connection.fromSocketID, &connection.toBlockID,
                              &connection.toSocketID})
        quorvane::hashCombine(seed, hashUuid(*field));
    return seed;
}
