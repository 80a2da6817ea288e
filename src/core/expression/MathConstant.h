// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvane {

// The constant a Constant node stands for.
enum class MathConstant : std::uint8_t { pi, e };

// The case's text, compared and written byte for byte as UTF-8.
std::string_view rawValue(MathConstant value);
// The case whose text is exactly text (case-sensitive, byte-exact), or nothing.
std::optional<MathConstant> mathConstantFromRawValue(std::string_view text);

// A JSON string holding the text; another string is dataCorrupted.
MathConstant decodeJson(const JsonReader& json, JsonTag<MathConstant>);
Json encodeJson(MathConstant value);

} // namespace quorvane
