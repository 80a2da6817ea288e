// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"

#include <optional>
#include <string_view>

namespace quorvane {

class NodeType;

// What a socket accepts (see accepts()). `operator_` is written "operator":
// the trailing underscore only keeps it clear of the keyword.
enum class SocketType { expression, number, variable, function, operator_, boolean };

// The case name.
std::string_view rawValue(SocketType socketType);
// The case whose name is exactly text (case-sensitive), or nothing.
std::optional<SocketType> socketTypeFromRawValue(std::string_view text);

// The acceptance table: which kinds of node a socket of this type takes. The
// payload plays no part. An expression socket takes everything but a boolean
// operator (a Color node included); a variable socket also takes a number.
bool accepts(SocketType socketType, const NodeType& nodeType);

// A JSON string holding the case name.
SocketType decodeJson(const JsonReader& json, JsonTag<SocketType>);
Json encodeJson(SocketType socketType);

} // namespace quorvane
