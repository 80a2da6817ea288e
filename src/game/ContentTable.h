// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace quorvane::ContentTable {

// The compiled-in level tables are program data: a broken one (a repeated
// level id, a level without a picture) is a programming error, never a player
// outcome, so it stops the program with a message instead of being reported.
[[noreturn]] void stop(std::string_view message);

// Adds an entry to a keyed table, stopping the program when the key is
// already taken rather than silently keeping one of the two entries.
template <class Map>
void insertUnique(Map& table, std::string key, typename Map::mapped_type value)
{
    if (table.contains(key))
        stop("Duplicate values for key: '" + key + "'");
    table.emplace(std::move(key), std::move(value));
}

} // namespace quorvane::ContentTable
