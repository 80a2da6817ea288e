// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NumberText.h"

#include <charconv>
#include <cmath>

namespace quorvane {
namespace {

// Below this magnitude a fraction is written in exponent form.
constexpr double kSmallestPositional = 0.0001;

// 2^63: the first whole double beyond the signed 64-bit range.
constexpr double kInt64Limit = 9223372036854775808.0;

std::string shortestText(double value, std::optional<std::chars_format> format)
{
    char text[128]; // the longest shortest form of a double is well below this
    const std::to_chars_result result = format ? std::to_chars(text, text + sizeof text, value, *format)
                                               : std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace

std::optional<std::int64_t> wholeInt64(double value) noexcept
{
    if (!(std::trunc(value) == value) || value < -kInt64Limit || value >= kInt64Limit)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

std::string numberText(double value)
{
    if (std::isnan(value))
        return "nan"; // to_chars would write "-nan" for a NaN with the sign bit set
    if (const std::optional<std::int64_t> whole = wholeInt64(value))
        return std::to_string(*whole);
    if (std::isinf(value) || std::trunc(value) == value)
        return shortestText(value, std::nullopt);
    if (std::fabs(value) >= kSmallestPositional)
        return shortestText(value, std::chars_format::fixed);
    return shortestText(value, std::chars_format::scientific);
}

std::optional<std::int64_t> parseDecimalInt64(std::string_view text) noexcept
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end)
        return std::nullopt;
    return value;
}

} // namespace quorvane
