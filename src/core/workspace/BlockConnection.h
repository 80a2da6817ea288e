// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/Uuid.h"

#include <cstddef>
#include <functional>

namespace quorvane {

// A child block plugged into a socket of its parent. A changed link is a new
// record; the editor gives each new connection a fresh random id.
struct BlockConnection {
    Uuid id;
    Uuid fromBlockID;  // the child, the block that was plugged in
    Uuid fromSocketID; // the child's own (output) socket
    Uuid toBlockID;    // the parent, which holds the child
    Uuid toSocketID;   // the parent's socket that holds the child

    friend bool operator==(const BlockConnection&, const BlockConnection&) = default;
};

// All five keys, in field order, all required.
BlockConnection decodeJson(const JsonReader& json, JsonTag<BlockConnection>);
Json encodeJson(const BlockConnection& connection);

} // namespace quorvane

template<>
struct std::hash<quorvane::BlockConnection> {
    std::size_t operator()(const quorvane::BlockConnection& connection) const noexcept;
};
