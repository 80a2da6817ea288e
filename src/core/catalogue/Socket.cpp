// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/Socket.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/expression/NodeType.h"

namespace quorvane {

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
