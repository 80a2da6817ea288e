// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvane::testing {

// The code points of a UTF-8 text, or none when it is not well-formed UTF-8
// (stray continuation bytes, truncated or overlong sequences, surrogates).
inline std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text)
{
    std::vector<char32_t> codePoints;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
        } else {
            return std::nullopt;
        }
        if (i + length > text.size())
            return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            value = (value << 6) | (next & 0x3F);
        }
        constexpr char32_t smallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < smallestOfLength[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return std::nullopt;
        codePoints.push_back(value);
        i += length;
    }
    return codePoints;
}

// Characters as a reader counts them. The texts use precomposed letters only
// (checked by the table tests), so each code point is one character.
inline std::size_t characterCount(std::string_view text)
{
    const auto codePoints = decodeUtf8(text);
    return codePoints ? codePoints->size() : 0;
}

} // namespace quorvane::testing
