// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/story/StoryFragmentType.h"

#include "game/story/RawValueTable.h"

namespace quorvane {

namespace {

constexpr RawValueTable<StoryFragmentType, 5> rawValues{{{
    {StoryFragmentType::memory, "memory"},
    {StoryFragmentType::systemLog, "systemLog"},
    {StoryFragmentType::chapterIntro, "chapterIntro"},
    {StoryFragmentType::chapterOutro, "chapterOutro"},
    {StoryFragmentType::video, "video"},
}}};

} // namespace

std::string_view rawValue(StoryFragmentType type)
{
    return rawValues.rawValue(type);
}

std::optional<StoryFragmentType> storyFragmentTypeFromRawValue(std::string_view raw)
{
    return rawValues.fromRawValue(raw);
}

} // namespace quorvane
