// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"

#include <optional>
#include <string_view>

namespace quorvane {

// The side of a block on which a socket sits.
enum class SocketPosition { top, bottom, left, right };

// The case name.
std::string_view rawValue(SocketPosition socketPosition);
// The case whose name is exactly text (case-sensitive), or nothing.
std::optional<SocketPosition> socketPositionFromRawValue(std::string_view text);

// A JSON string holding the case name.
SocketPosition decodeJson(const JsonReader& json, JsonTag<SocketPosition>);
Json encodeJson(SocketPosition socketPosition);

} // namespace quorvane
