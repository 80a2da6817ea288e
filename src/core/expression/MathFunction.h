// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvane {

// The function of a function node. Roots are a node kind of their own, so
// there is no square root here.
enum class MathFunction : std::uint8_t { sin, cos, tan, log, ln, abs, min, max };

// The case's text, compared and written byte for byte as UTF-8.
std::string_view rawValue(MathFunction value);
// The case whose text is exactly text (case-sensitive, byte-exact), or nothing.
std::optional<MathFunction> mathFunctionFromRawValue(std::string_view text);

// A JSON string holding the text; another string is dataCorrupted.
MathFunction decodeJson(const JsonReader& json, JsonTag<MathFunction>);
Json encodeJson(MathFunction value);

} // namespace quorvane
