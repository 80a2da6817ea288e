// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"

#include <optional>
#include <string_view>

namespace quorvane {

// The outline the block views draw.
enum class BlockShape { rounded, puzzleLeft, pill };

// The case name.
std::string_view rawValue(BlockShape blockShape);
// The case whose name is exactly text (case-sensitive), or nothing.
std::optional<BlockShape> blockShapeFromRawValue(std::string_view text);

// A JSON string holding the case name.
BlockShape decodeJson(const JsonReader& json, JsonTag<BlockShape>);
Json encodeJson(BlockShape blockShape);

} // namespace quorvane
