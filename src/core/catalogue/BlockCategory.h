// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/catalogue/BlockColor.h"

#include <array>
#include <optional>
#include <string_view>

namespace quorvane {

// The palette category of a block. Its title is its text everywhere: the
// palette heading, JSON and the stable block identifiers all use "Logic" for
// logicOperators, never the case name.
enum class BlockCategory { colors, numbers, operators, logicOperators, functions, structures, variables, constants };

// Every category in declaration order; the registry fills missing palette
// sections in this order.
inline constexpr std::array<BlockCategory, 8> allBlockCategories{
    BlockCategory::colors,    BlockCategory::numbers,   BlockCategory::operators, BlockCategory::logicOperators,
    BlockCategory::functions, BlockCategory::structures, BlockCategory::variables, BlockCategory::constants,
};

// "Colors", "Numbers", "Operators", "Logic", "Functions", "Structures", "Variables", "Constants".
std::string_view title(BlockCategory category);
// The category whose title is exactly text (case-sensitive), or nothing.
std::optional<BlockCategory> blockCategoryFromTitle(std::string_view text);

// The name of the category's symbol image, e.g. "paintpalette.fill".
std::string_view iconName(BlockCategory category);

// The colour a definition of this category takes when it is given none.
BlockColor defaultColor(BlockCategory category);

// A JSON string holding the title.
BlockCategory decodeJson(const JsonReader& json, JsonTag<BlockCategory>);
Json encodeJson(BlockCategory category);

} // namespace quorvane
