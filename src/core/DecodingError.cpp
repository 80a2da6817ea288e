// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DecodingError.h"

#include <utility>

namespace quorvane {

// Turns a failure's kind, path and description into the single text that what() returns, while
// keeping the parts for callers to inspect. The kind names here open the text of every decoding
// error.
std::string_view toString(DecodingError::Kind kind)
{
    switch (kind) {
    case DecodingError::Kind::keyNotFound:
        return "Key not found";
    case DecodingError::Kind::valueNotFound:
        return "Value not found";
    case DecodingError::Kind::typeMismatch:
        return "Type mismatch";
    case DecodingError::Kind::dataCorrupted:
        return "Data corrupted";
    }
    return "Decoding error";
}

// The base class is initialized first, so the message is put together before the path and
// description are moved into the members.
DecodingError::DecodingError(Kind kind, CodingPath codingPath, std::string description)
    : std::runtime_error(std::string(toString(kind)) + " at " + codingPath.toString() + ": " + description)
    , kind_(kind)
    , codingPath_(std::move(codingPath))
    , description_(std::move(description))
{
}

EncodingError::EncodingError(CodingPath codingPath, std::string description)
    : std::runtime_error("Cannot encode value at " + codingPath.toString() + ": " + description)
    , codingPath_(std::move(codingPath))
    , description_(std::move(description))
{
}

EncodingError EncodingError::prefixed(CodingPath::Segment segment) const
{
    // Builds a new error instead of changing this one, because what() is fixed at construction and
    // must show the longer path.
    return EncodingError(codingPath_.prepending(std::move(segment)), description_);
}

} // namespace quorvane
