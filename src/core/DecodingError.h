// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodingPath.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvane {

// The one failure of every JSON reader. A read stops at its first failure, so
// the error names exactly one place (`codingPath`) and one cause.
// what() is "<kind> at <path>: <description>", e.g.
// "Key not found at blocks[1]._isHovered: No value associated with key \"_isHovered\"."
class DecodingError : public std::runtime_error {
public:
    enum class Kind {
        keyNotFound,   // a required key is missing
        valueNotFound, // a required value is JSON null, or an array is too short
        typeMismatch,  // a value of the wrong JSON type (also: not exactly one enumeration case key)
        dataCorrupted, // the right JSON type but an unusable value: bad UUID, unknown name, odd map array,
                       // a number that does not fit, text that is not JSON at all
    };

    DecodingError(Kind kind, CodingPath codingPath, std::string description);

    Kind kind() const noexcept { return kind_; }
    const CodingPath& codingPath() const noexcept { return codingPath_; }
    const std::string& description() const noexcept { return description_; }

private:
    Kind kind_;
    CodingPath codingPath_;
    std::string description_;
};

// "Key not found", "Value not found", "Type mismatch", "Data corrupted".
std::string_view toString(DecodingError::Kind kind);

// A value that has no JSON form, such as a non-finite double (JSON has no
// literal for it, and writing null would lose the value for good).
// what() is "Cannot encode value at <path>: <description>".
class EncodingError : public std::runtime_error {
public:
    EncodingError(CodingPath codingPath, std::string description);

    const CodingPath& codingPath() const noexcept { return codingPath_; }
    const std::string& description() const noexcept { return description_; }

    // The same error one level further up: writers of objects and arrays
    // rethrow their members' errors with their key or index in front.
    EncodingError prefixed(CodingPath::Segment segment) const;

private:
    CodingPath codingPath_;
    std::string description_;
};

} // namespace quorvane
