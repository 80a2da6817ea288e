// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace quorvane {

enum class StoryFragmentType { memory, systemLog, chapterIntro, chapterOutro, video };

// The case name: "memory", "systemLog", "chapterIntro", "chapterOutro", "video".
std::string_view rawValue(StoryFragmentType type);
// None for anything but the exact raw values ("system_log" is not one).
std::optional<StoryFragmentType> storyFragmentTypeFromRawValue(std::string_view raw);

} // namespace quorvane
