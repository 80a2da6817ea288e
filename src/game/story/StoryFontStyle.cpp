// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/story/StoryFontStyle.h"

#include "game/story/RawValueTable.h"

namespace quorvane {

namespace {

constexpr RawValueTable<StoryFontStyle, 2> rawValues{{{
    {StoryFontStyle::terminal, "terminal"},
    {StoryFontStyle::memoir, "memoir"},
}}};

} // namespace

std::string_view rawValue(StoryFontStyle style)
{
    return rawValues.rawValue(style);
}

std::optional<StoryFontStyle> storyFontStyleFromRawValue(std::string_view raw)
{
    return rawValues.fromRawValue(raw);
}

} // namespace quorvane
