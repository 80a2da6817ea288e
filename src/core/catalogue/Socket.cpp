// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/Socket.h"

#include "core/Hashing.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/expression/NodeType.h"

namespace quorvane {

// Decides whether a socket takes a node kind, and carries sockets through JSON and hashing.
// Occupancy is tested first: once connectedNodeID is set, canAccept refuses every kind without
// asking accepts, and only a free socket is judged by its type. The kind alone is weighed, not the
// node's own contents.
bool Socket::canAccept(const NodeType& nodeType) const
{
    return isAvailable() && accepts(type, nodeType);
}

Socket decodeJson(const JsonReader& json, JsonTag<Socket>)
{
    return Socket{
        .id = json.required<Uuid>("id"),
        .type = json.required<SocketType>("type"),
        .position = json.required<SocketPosition>("position"),
        .connectedNodeID = json.optional<Uuid>("connectedNodeID"),
    };
}

Json encodeJson(const Socket& socket)
{
    return JsonObjectWriter()
        .write("id", socket.id)
        .write("type", socket.type)
        .write("position", socket.position)
        .write("connectedNodeID", socket.connectedNodeID)
        .take();
}

} // namespace quorvane

std::size_t std::hash<quorvane::Socket>::operator()(const quorvane::Socket& socket) const noexcept
{
    // Type and position are hashed by their names, so reordering either enum's cases leaves what
    // they contribute unchanged.
    std::size_t seed = std::hash<quorvane::Uuid>{}(socket.id);
    quorvane::hashText(seed, quorvane::rawValue(socket.type));
    quorvane::hashText(seed, quorvane::rawValue(socket.position));
    quorvane::hashOptional(seed, socket.connectedNodeID);
    return seed;
}
