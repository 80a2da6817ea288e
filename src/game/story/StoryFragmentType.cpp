// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/story/StoryFragmentType.h"

#include "core/JsonEnumCoding.h"

#include <array>

namespace quorvane {

namespace {

// Converts the story fragment types to their text names and back, with both functions reading this
// one table through the shared enum helpers. A new type needs a row here and a larger array size,
// since a sixth row does not fit in five.
constexpr std::array<EnumName<StoryFragmentType>, 5> rawValues{{
    {StoryFragmentType::memory, "memory"},
    {StoryFragmentType::systemLog, "systemLog"},
    {StoryFragmentType::chapterIntro, "chapterIntro"},
    {StoryFragmentType::chapterOutro, "chapterOutro"},
    {StoryFragmentType::video, "video"},
}};

} // namespace

std::string_view rawValue(StoryFragmentType type)
{
    return enumName(rawValues, type);
}

std::optional<StoryFragmentType> storyFragmentTypeFromRawValue(std::string_view raw)
{
    return enumFromName(rawValues, raw);
}

} // namespace quorvane
