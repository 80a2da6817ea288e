// SPDX-License-Identifier: GPL-3.0-or-later
#include "localization/L10n.h"

#include "localization/LanguageCode.h"
#include "localization/LanguageTables.h"

#include <array>
#include <unordered_map>

namespace quorvane {

namespace {

constexpr std::array<L10n, l10nCaseCount> cases{
#define QUORVANE_L10N_CASE(name, keyString) L10n::name,
#include "localization/L10nCases.inc"
#undef QUORVANE_L10N_CASE
};

constexpr std::array<std::string_view, l10nCaseCount> keyStrings{
#define QUORVANE_L10N_CASE(name, keyString) keyString,
#include "localization/L10nCases.inc"
#undef QUORVANE_L10N_CASE
};

// Key string -> text. Views look texts up while drawing, so each table is
// indexed once per process, on first use (thread-safe static initialisation).
using Dictionary = std::unordered_map<std::string_view, std::string_view>;

Dictionary makeDictionary(std::span<const LanguageTableEntry> table)
{
    Dictionary dictionary;
    dictionary.reserve(table.size());
    for (const LanguageTableEntry& entry : table)
        dictionary.emplace(key(entry.key), entry.text);
    return dictionary;
}

const Dictionary& englishDictionary()
{
    static const Dictionary dictionary = makeDictionary(englishTable());
    return dictionary;
}

const Dictionary& czechDictionary()
{
    static const Dictionary dictionary = makeDictionary(czechTable());
    return dictionary;
}

const Dictionary* dictionaryForLanguage(const std::optional<std::string>& languageCode)
{
    if (languageCode == "en")
        return &englishDictionary();
    if (languageCode == "cs")
        return &czechDictionary();
    return nullptr;
}

std::optional<std::string_view> lookUp(const Dictionary& dictionary, std::string_view keyString)
{
    const auto found = dictionary.find(keyString);
    if (found == dictionary.end())
        return std::nullopt;
    return found->second;
}

} // namespace

std::span<const L10n> allL10nCases()
{
    return cases;
}

std::string_view key(L10n textKey)
{
    return keyStrings.at(static_cast<std::size_t>(textKey));
}

std::string localizedString(std::string_view keyString,
                            std::optional<std::string_view> localeIdentifier)
{
    if (localeIdentifier) {
        if (const Dictionary* chosen = dictionaryForLanguage(languageCodeOf(*localeIdentifier))) {
            if (const auto text = lookUp(*chosen, keyString))
                return std::string(*text);
        }
    }
    // No bundle of platform string tables exists here: the system's own
    // language picks between the two tables, and English serves everyone else.
    const Dictionary& fallback = systemUiLanguageCode() == "cs" ? czechDictionary() : englishDictionary();
    if (const auto text = lookUp(fallback, keyString))
        return std::string(*text);
    return std::string(keyString);
}

} // namespace quorvane
