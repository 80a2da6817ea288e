// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace quorvane {

// Where in a JSON document a value was being read or written: the object keys
// and array indices from the document's root down to the value.
class CodingPath {
public:
    using Segment = std::variant<std::string, std::size_t>;

    CodingPath() = default;
    explicit CodingPath(std::vector<Segment> segments);

    const std::vector<Segment>& segments() const noexcept { return segments_; }
    bool empty() const noexcept { return segments_.empty(); }

    CodingPath appending(Segment segment) const;
    CodingPath prepending(Segment segment) const;

    // "blocks[3]._position[0]"; keys made of anything but letters, digits,
    // '_', '$' and '-' are quoted (`["a key"]`); the root itself is "(root)".
    std::string toString() const;

    friend bool operator==(const CodingPath&, const CodingPath&) = default;

private:
    std::vector<Segment> segments_;
};

} // namespace quorvane
