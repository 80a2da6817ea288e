// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CodingPath.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace quorvane {
namespace {

// Extends coding paths by copying, so the path a caller already holds stays as it was, and renders
// them as text. Rendering walks the segments from the root down and asks this check whether a key
// can stand bare; an empty key cannot, so it shows as [""].
bool isPlainKey(const std::string& key)
{
    return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
            || c == '$' || c == '-';
    });
}

} // namespace

CodingPath::CodingPath(std::vector<Segment> segments)
    : segments_(std::move(segments))
{
}

CodingPath CodingPath::appending(Segment segment) const
{
    CodingPath result = *this;
    result.segments_.push_back(std::move(segment));
    return result;
}

CodingPath CodingPath::prepending(Segment segment) const
{
    CodingPath result;
    // Makes room for the new front segment too, so the insert below needs no second allocation.
    result.segments_.reserve(segments_.size() + 1);
    result.segments_.push_back(std::move(segment));
    result.segments_.insert(result.segments_.end(), segments_.begin(), segments_.end());
    return result;
}

std::string CodingPath::toString() const
{
    if (segments_.empty())
        return "(root)";
    std::string text;
    for (const Segment& segment : segments_) {
        if (const auto* index = std::get_if<std::size_t>(&segment)) {
            text += '[' + std::to_string(*index) + ']';
            continue;
        }
        const auto& key = std::get<std::string>(segment);
        if (isPlainKey(key)) {
            // The dot only separates a key from what precedes it: "blocks", 3, "x" gives
            // blocks[3].x, with no dot in front of blocks.
            if (!text.empty())
                text += '.';
            text += key;
        } else {
            // dump() with replacement never throws, even on invalid UTF-8.
            text += '[' + nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ']';
        }
    }
    return text;
}

} // namespace quorvane
