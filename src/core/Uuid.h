// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Hashing.h"
#include "core/JsonFwd.h"

#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace quorvane {

// A 128-bit identity. Its text is the 36-character upper-case form
// "E621E1F8-C36C-495A-93FC-0C247A3E6E5F" (8-4-4-4-12 hexadecimal digits).
// Ordering compares the bytes, which is the same as comparing the upper-case
// texts, so identifiers sort the same way in memory and on paper.
class Uuid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    // The nil identifier, all zero.
    constexpr Uuid() noexcept = default;
    constexpr explicit Uuid(const Bytes& bytes) noexcept
        : bytes_(bytes)
    {
    }

    // A random (version 4) identifier from the system's random source.
    static Uuid random();
    // A random (version 4) identifier from the given generator (tests, replays).
    template<std::uniform_random_bit_generator G>
    static Uuid random(G& generator);

    // Exactly 36 characters: hex digits in either case, hyphens at positions
    // 8, 13, 18 and 23. Anything else (braces, missing or extra hyphens,
    // surrounding space) gives nothing.
    static std::optional<Uuid> fromString(std::string_view text);

    std::string toString() const;
    // The first 8 characters of the text, as diagnostics print identifiers.
    std::string shortString() const;

    const Bytes& bytes() const noexcept { return bytes_; }
    bool isNil() const noexcept { return bytes_ == Bytes{}; }

    // Two word compares rather than the call to memcmp the defaulted
    // operator makes: every hash-map probe of a document compares ids.
    friend constexpr bool operator==(const Uuid& a, const Uuid& b) noexcept
    {
        using Words = std::array<std::uint64_t, 2>;
        const Words left = std::bit_cast<Words>(a.bytes_);
        const Words right = std::bit_cast<Words>(b.bytes_);
        return left[0] == right[0] && left[1] == right[1];
    }
    friend constexpr std::strong_ordering operator<=>(const Uuid&, const Uuid&) = default;

private:
    static Uuid fromRandomWords(std::uint64_t high, std::uint64_t low);

    Bytes bytes_{};
};

template<std::uniform_random_bit_generator G>
Uuid Uuid::random(G& generator)
{
    std::uniform_int_distribution<std::uint64_t> words;
    const std::uint64_t high = words(generator);
    const std::uint64_t low = words(generator);
    return fromRandomWords(high, low);
}

std::ostream& operator<<(std::ostream& stream, const Uuid& uuid);

// A JSON string in the text form; a string that is not one is dataCorrupted.
Uuid decodeJson(const JsonReader& json, JsonTag<Uuid>);
Json encodeJson(const Uuid& uuid);

} // namespace quorvane

// Inline: every lookup in a document's maps hashes an id, and a copy of a
// document rehashes each entry as its maps grow.
template<>
struct std::hash<quorvane::Uuid> {
    std::size_t operator()(const quorvane::Uuid& uuid) const noexcept
    {
        using Words = std::array<std::uint64_t, 2>;
        const Words words = std::bit_cast<Words>(uuid.bytes());
        std::size_t seed = std::hash<std::uint64_t>{}(words[0]);
        quorvane::hashCombine(seed, std::hash<std::uint64_t>{}(words[1]));
        return seed;
    }
};
