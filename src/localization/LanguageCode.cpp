// SPDX-License-Identifier: GPL-3.0-or-later
#include "localization/LanguageCode.h"

#include <array>
#include <cstdlib>

namespace quorvane {

namespace {

// Reduces a locale identifier to a lower-case ASCII language code, and does the same for the
// environment's message-locale variables.
bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char toAsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::optional<std::string> languageCodeOf(std::string_view localeIdentifier)
{
    std::string code;
    for (char c : localeIdentifier) {
        if (!isAsciiLetter(c))
            break;
        code.push_back(toAsciiLower(c));
    }
    if (code.empty())
        return std::nullopt;
    return code;
}

std::optional<std::string> systemUiLanguageCode()
{
    constexpr std::array variables{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* variable : variables) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        // LANGUAGE is a priority list such as "cs:en"; its first entry wins.
        const std::string_view setting(value);
        // The first variable that is set and non-empty decides, even if it yields no code:
        // LANGUAGE=":cs" has an empty first entry, so the result is none and LANG is not
        // consulted. Without a colon, find returns npos and substr keeps the whole value.
        return languageCodeOf(setting.substr(0, setting.find(':')));
    }
    return std::nullopt;
}

} // namespace quorvane
