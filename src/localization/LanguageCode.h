// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The language code of a locale identifier: its leading run of ASCII letters,
// lower-cased ("cs_CZ.UTF-8" -> "cs", "en-GB" -> "en"). None when the
// identifier does not start with a letter.
std::optional<std::string> languageCodeOf(std::string_view localeIdentifier);

// The language of the user interface as the environment states it, in the
// order the C library uses for messages: the first entry of LANGUAGE, then
// LC_ALL, LC_MESSAGES, LANG. Read afresh on every call so that a changed
// environment is seen; none when nothing is set.
std::optional<std::string> systemUiLanguageCode();

} // namespace quorvane
