// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Uuid.h"

#include "core/Hashing.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <ostream>

namespace quorvane {
namespace {

// Makes, parses and prints 128-bit identifiers. Random words become sixteen bytes, most
// significant first, and text is converted to and from those bytes one hexadecimal digit at a
// time. JSON coding goes through the same text form, so it accepts and rejects exactly what
// fromString does.
constexpr char hexDigits[] = "0123456789ABCDEF";

bool isHyphenPosition(std::size_t position)
{
    return position == 8 || position == 13 || position == 18 || position == 23;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

Uuid Uuid::random()
{
    thread_local std::random_device device;
    // Seeded once per thread, on that thread's first call; later calls only draw from the
    // generator, and threads share no state.
    thread_local std::mt19937_64 generator([] {
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }());
    return random(generator);
}

Uuid Uuid::fromRandomWords(std::uint64_t high, std::uint64_t low)
{
    Bytes bytes;
    for (std::size_t i = 0; i < 8; ++i) {
        // The shift runs from 56 down to 0, so byte 0 is the top byte of high and the text starts
        // with its leading digits.
        bytes[i] = static_cast<std::uint8_t>(high >> (56 - 8 * i));
        bytes[8 + i] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
    }
    // Only the upper four bits are replaced: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    // Only the top two bits are replaced, so 0xFF becomes 0xBF and the digit printed here is 8, 9,
    // A or B.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::fromString(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    Bytes bytes{};
    std::size_t nibble = 0;
    for (std::size_t position = 0; position < text.size(); ++position) {
        const char c = text[position];
        if (isHyphenPosition(position)) {
            if (c != '-')
                return std::nullopt;
            continue;
        }
        const int value = hexValue(c);
        if (value < 0)
            return std::nullopt;
        // An even nibble fills the upper half of its byte: "E6" ORs in 0xE0, then 0x06. With 36
        // characters less four hyphens there are 32 nibbles, so the index stops at 15.
        bytes[nibble / 2] = static_cast<std::uint8_t>(bytes[nibble / 2] | (value << (nibble % 2 == 0 ? 4 : 0)));
        ++nibble;
    }
    return Uuid(bytes);
}

std::string Uuid::toString() const
{
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        // Counted in bytes, not characters: four bytes give eight digits, which puts the first
        // hyphen at position 8.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += hexDigits[bytes_[i] >> 4];
        text += hexDigits[bytes_[i] & 0x0F];
    }
    return text;
}

std::string Uuid::shortString() const
{
    return toString().substr(0, 8);
}

std::ostream& operator<<(std::ostream& stream, const Uuid& uuid)
{
    return stream << uuid.toString();
}

Uuid decodeJson(const JsonReader& json, JsonTag<Uuid>)
{
    if (auto uuid = Uuid::fromString(json.as<std::string>()))
        return *uuid;
    json.failDataCorrupted("Attempted to decode UUID from invalid UUID string.");
}

Json encodeJson(const Uuid& uuid)
{
    return encodeJson(uuid.toString());
}

} // namespace quorvane
