// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/story/StoryFontStyle.h"

#include "core/JsonEnumCoding.h"

#include <array>

namespace quorvane {

namespace {

// Converts the story font styles to their text names and back. Both functions pass this one table
// to the shared enum helpers, so each name is written once and the two directions use the same
// spelling.
constexpr std::array<EnumName<StoryFontStyle>, 2> rawValues{{
    {StoryFontStyle::terminal, "terminal"},
    {StoryFontStyle::memoir, "memoir"},
}};

} // namespace

std::string_view rawValue(StoryFontStyle style)
{
    return enumName(rawValues, style);
}

std::optional<StoryFontStyle> storyFontStyleFromRawValue(std::string_view raw)
{
    return enumFromName(rawValues, raw);
}

} // namespace quorvane
