// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace quorvane {

// The names of the block definitions a level offers in its palette. A
// chapter-1 level has a list of its own; any other chapter gives the base
// blocks plus one tier more for each level completed (of any chapter), up to
// all 31 built-in blocks. An id that is not a level gets the base blocks.
std::set<std::string> levelPalette(std::string_view levelID, const std::set<std::string>& completedLevelIDs);

} // namespace quorvane
