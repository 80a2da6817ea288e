// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvane {

// Every user-facing text key of the game, one case per key, declared in
// ascending order of the key strings (the list is L10nCases.inc).
enum class L10n : std::uint8_t {
#define QUORVANE_L10N_CASE(name, keyString) name,
#include "localization/L10nCases.inc"
#undef QUORVANE_L10N_CASE
};

inline constexpr std::size_t l10nCaseCount = 215;

// All cases in declaration order, which is ascending key order.
std::span<const L10n> allL10nCases();

// The snake-case key string of a case, e.g. "common_next_level"; also its
// text description.
std::string_view key(L10n textKey);

// The text of a key string for an optional locale identifier ("cs", "cs_CZ",
// "en-GB", ...). Only the identifier's language code counts: "en" and "cs"
// read the compiled-in tables. Any other language, no locale, or a key the
// chosen table lacks falls back to the table of the system's user-interface
// language (English unless that is Czech), and at worst to the key string
// itself. Never fails. An empty text is a found text, not a miss.
std::string localizedString(std::string_view keyString,
                            std::optional<std::string_view> localeIdentifier);

} // namespace quorvane
