// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvane {

// A comparison, or a logical junction of two conditions. `and` and `or` are
// reserved words in C++, hence the trailing underscore.
enum class BooleanOperator : std::uint8_t { equals, greaterThan, lessThan, greaterThanOrEqual, lessThanOrEqual, and_, or_ };

// The case's text, compared and written byte for byte as UTF-8.
std::string_view rawValue(BooleanOperator value);
// The case whose text is exactly text (case-sensitive, byte-exact), or nothing.
std::optional<BooleanOperator> booleanOperatorFromRawValue(std::string_view text);

// A JSON string holding the text; another string is dataCorrupted.
BooleanOperator decodeJson(const JsonReader& json, JsonTag<BooleanOperator>);
Json encodeJson(BooleanOperator value);

} // namespace quorvane
