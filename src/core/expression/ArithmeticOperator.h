// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvane {

// The operation of an arithmetic operator node.
enum class ArithmeticOperator : std::uint8_t { add, subtract, multiply, divide, modulo };

// The case's text, compared and written byte for byte as UTF-8.
std::string_view rawValue(ArithmeticOperator value);
// The case whose text is exactly text (case-sensitive, byte-exact), or nothing.
std::optional<ArithmeticOperator> arithmeticOperatorFromRawValue(std::string_view text);

// A JSON string holding the text; another string is dataCorrupted.
ArithmeticOperator decodeJson(const JsonReader& json, JsonTag<ArithmeticOperator>);
Json encodeJson(ArithmeticOperator value);

} // namespace quorvane
