// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace quorvane {

// The string raw values of an enumeration, in case order. Decoding is exact:
// another spelling or case yields no value.
template <typename Enum, std::size_t Count>
struct RawValueTable {
    std::array<std::pair<Enum, std::string_view>, Count> entries;

    constexpr std::string_view rawValue(Enum value) const
    {
        for (const auto& [candidate, raw] : entries) {
            if (candidate == value)
                return raw;
        }
        return {};
    }

    constexpr std::optional<Enum> fromRawValue(std::string_view raw) const
    {
        for (const auto& [candidate, candidateRaw] : entries) {
            if (candidateRaw == raw)
                return candidate;
        }
        return std::nullopt;
    }
};

} // namespace quorvane
