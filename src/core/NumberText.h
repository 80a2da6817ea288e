// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The value as a signed 64-bit integer when it is whole and within
// [-2^63, 2^63); nothing for a fraction, an infinity, NaN or a whole value
// beyond that range (where a cast would be undefined).
std::optional<std::int64_t> wholeInt64(double value) noexcept;

// A number as players read it, on blocks and in exported formulas:
// - whole values in the 64-bit range as a plain integer: 3.0 is "3", -0.0 is "0";
// - other values as the shortest text that reads back as the same double,
//   positional from a magnitude of 0.0001 up ("0.5", "0.0001"), in exponent
//   form below it ("1e-05", "1.5e-05");
// - "inf", "-inf" and "nan" (whatever the NaN's sign);
// - whole values beyond the 64-bit range in the shorter of the positional and
//   the exponent form ("1e+20"), so that 1e300 is not three hundred digits.
std::string numberText(double value);

// A decimal integer as written in identifiers: an optional "+", then digits
// with any leading zeros ("+07" is 7, also "-7" is -7). Anything else, and a
// value beyond 64 bits, is no number (never a wrapped one).
std::optional<std::int64_t> parseDecimalInt64(std::string_view text) noexcept;

} // namespace quorvane
