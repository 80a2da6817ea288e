// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/motion/KdeGlobals.h"

#include "app/motion/DesktopMotionSettings.h"

#include <optional>

namespace quorvane {
namespace {

// Scans kdeglobals text line by line without copying it: each piece is a view into the caller's
// text, narrowed by trimming and by dropping flags. The single-file scan keeps the last matching
// value and leaves its meaning to DesktopMotionSettings; the list version repeats that scan until
// a file gives an answer.
constexpr std::string_view key = "AnimationDurationFactor";

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Drops trailing flags such as "[$i]" or "[$i][$e]".
std::string_view withoutFlags(std::string_view name)
{
    // Four characters is the shortest flag, "[$i]". Each pass cuts at the last "[$", so
    // "[KDE][$i][$e]" becomes "[KDE][$i]" and then "[KDE]", while "[KDE][Sub]" has no "[$" and
    // stays whole.
    while (name.size() >= 4 && name.back() == ']') {
        const auto open = name.rfind("[$");
        if (open == std::string_view::npos)
            break;
        name = trimmed(name.substr(0, open));
    }
    return name;
}

} // namespace

MotionSetting KdeGlobals::animationSetting(std::string_view fileText)
{
    std::optional<std::string_view> value;
    bool inGroup = false;
    while (!fileText.empty()) {
        const auto end = fileText.find('\n');
        std::string_view line = trimmed(fileText.substr(0, end));
        // A last line without a newline must empty the text here: npos + 1 wraps to 0 and would
        // start the scan again forever.
        fileText = end == std::string_view::npos ? std::string_view() : fileText.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // "[KDE]", "[KDE][$i]"; "[KDE][Sub]" is another group.
            inGroup = withoutFlags(line) == "[KDE]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inGroup || equals == std::string_view::npos)
            continue;
        if (withoutFlags(trimmed(line.substr(0, equals))) == key)
            value = trimmed(line.substr(equals + 1));
    }
    return value ? DesktopMotionSettings::fromAnimationDurationFactor(*value) : MotionSetting::Unsaid;
}

MotionSetting KdeGlobals::animationSetting(const std::vector<std::string>& fileTextsMostImportantFirst)
{
    for (const std::string& text : fileTextsMostImportantFirst)
        if (const MotionSetting setting = animationSetting(text); setting != MotionSetting::Unsaid)
            return setting;
    return MotionSetting::Unsaid;
}

} // namespace quorvane
