// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace quorvane {

// Folds value into seed; the order of calls matters.
inline void hashCombine(std::size_t& seed, std::size_t value) noexcept
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// -0.0 hashes like 0.0, since the two compare equal.
inline std::size_t hashDouble(double value) noexcept
{
    return std::hash<double>{}(value == 0.0 ? 0.0 : value);
}

inline void hashText(std::size_t& seed, std::string_view text) noexcept
{
    hashCombine(seed, std::hash<std::string_view>{}(text));
}

// A presence marker first (0 absent, 1 present), then the value when there is one.
template<class T>
void hashOptional(std::size_t& seed, const std::optional<T>& value) noexcept
{
    hashCombine(seed, value.has_value() ? 1 : 0);
    if (value)
        hashCombine(seed, std::hash<T>{}(*value));
}

} // namespace quorvane
