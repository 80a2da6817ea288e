// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace quorvane {

// The two looks of story text, shared by fragments and level narratives:
// green monospaced terminal lines, or warm serif memoir prose.
enum class StoryFontStyle { terminal, memoir };

// "terminal" or "memoir".
std::string_view rawValue(StoryFontStyle style);
// None for anything but the exact raw values.
std::optional<StoryFontStyle> storyFontStyleFromRawValue(std::string_view raw);

} // namespace quorvane
