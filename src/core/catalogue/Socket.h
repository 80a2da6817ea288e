// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/Uuid.h"
#include "core/catalogue/SocketPosition.h"
#include "core/catalogue/SocketType.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace quorvane {

class NodeType;

// A connection point of a block. In a block definition the socket is a
// template and connectedNodeID stays empty: what is plugged in on the
// workspace is recorded by the workspace's connections.
struct Socket {
    Uuid id;
    SocketType type;
    SocketPosition position;
    std::optional<Uuid> connectedNodeID;

    bool isAvailable() const noexcept { return !connectedNodeID.has_value(); }
    // False while occupied; otherwise whether the socket's type takes the kind.
    bool canAccept(const NodeType& nodeType) const;

    friend bool operator==(const Socket&, const Socket&) = default;
};

// {"id", "type", "position", "connectedNodeID"}; the last is left out when
// empty and reads as empty when missing or null.
Socket decodeJson(const JsonReader& json, JsonTag<Socket>);
Json encodeJson(const Socket& socket);

} // namespace quorvane

// Over all four fields, like equality.
template<>
struct std::hash<quorvane::Socket> {
    std::size_t operator()(const quorvane::Socket& socket) const noexcept;
};
