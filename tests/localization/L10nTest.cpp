// SPDX-License-Identifier: GPL-3.0-or-later
#include "localization/L10n.h"

#include "localization/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace quorvane {
namespace {

// Checks that the text keys, their enumerators and the lookup agree. The shared case list is
// expanded into a table of value, name and key string, which one test walks side by side with
// allL10nCases(). The lookup itself is tested from a second table, whose fixture first clears the
// locale variables, so that the requested locale and the LANG value of the case decide the result.
struct DeclaredCase {
    L10n value;
    std::string_view name;
    std::string_view keyString;
};

// The list is included with a local meaning for its macro, which must be defined before the
// include: each case becomes one entry, and #name turns the enumerator into text. More cases than
// l10nCaseCount would not compile.
constexpr std::array<DeclaredCase, l10nCaseCount> declaredCases{{
#define QUORVANE_L10N_CASE(name, keyString) {L10n::name, #name, keyString},
#include "localization/L10nCases.inc"
#undef QUORVANE_L10N_CASE
}};

// Drops each underscore and raises the character after it: "narrative_ch1_l01_flavor" becomes
// "narrativeCh1L01Flavor". A digit has no upper case, so "chapter_1_title" becomes "chapter1Title"
// with the 1 unchanged.
std::string lowerCamelCase(std::string_view snakeCase)
{
    std::string result;
    bool startOfWord = false;
    for (char c : snakeCase) {
        if (c == '_') {
            startOfWord = true;
            continue;
        }
        // toupper() is undefined for negative values other than EOF, which a plain char can hold,
        // hence the cast to unsigned char.
        result.push_back(startOfWord ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
        startOfWord = false;
    }
    return result;
}

TEST(L10nTest, CasesAreNamedAfterTheirKeysInAscendingKeyOrder)
{
    const auto cases = allL10nCases();
    // The number is fixed by hand and has to follow when a key is added or removed.
    ASSERT_EQ(cases.size(), 215u);
    for (std::size_t i = 0; i < declaredCases.size(); ++i) {
        const DeclaredCase& declared = declaredCases[i];
        SCOPED_TRACE(std::string(declared.keyString));
        EXPECT_EQ(declared.name, lowerCamelCase(declared.keyString));
        EXPECT_EQ(key(declared.value), declared.keyString);
        EXPECT_EQ(cases[i], declared.value);
        // The first case has no predecessor. The comparison is strict, so it rejects a repeated
        // key as well as a wrong order.
        if (i > 0) {
            EXPECT_LT(declaredCases[i - 1].keyString, declared.keyString);
        }
    }
}

TEST(L10nTest, CaseNamesTreatDigitGroupsAsWords)
{
    // These pairs are spelled out by hand and so do not depend on the conversion helper above.
    EXPECT_EQ(key(L10n::chapter1Title), "chapter_1_title");
    EXPECT_EQ(key(L10n::narrativeCh1L01Flavor), "narrative_ch1_l01_flavor");
    EXPECT_EQ(key(L10n::gameComparePanelLabelNotMatched), "game_compare_panel_label_not_matched");
}

// An absent locale and an empty one are separate inputs that must behave alike. A null
// systemLanguage leaves LANG unset.
struct LookupCase {
    const char* description;
    std::string_view keyString;
    std::optional<std::string_view> locale;
    const char* systemLanguage; // LANG of the environment, or none
    std::string_view expected;
};

void PrintTo(const LookupCase& c, std::ostream* os)
{
    *os << c.description;
}

class LocalizedStringTest : public ::testing::TestWithParam<LookupCase> {
protected:
    // GoogleTest builds a new fixture for each case, so the variables are cleared before the body
    // runs and restored after it.
    testing::ScopedLocaleEnvironment environment;
};

TEST_P(LocalizedStringTest, ResolvesTheKey)
{
    const LookupCase& c = GetParam();
    // A null pointer must not reach setenv(), so the variable simply stays cleared.
    if (c.systemLanguage != nullptr)
        environment.set("LANG", c.systemLanguage);
    EXPECT_EQ(localizedString(c.keyString, c.locale), c.expected);
}

// A Czech or English locale wins over the system language, whatever its region or letter case.
// Another language falls back to the system language if that is Czech or English, and otherwise to
// English: "de_DE" gives "Znovu" under cs_CZ.UTF-8 but "Replay" under fr_FR.UTF-8. An empty text
// counts as found, while an unknown key is returned as it is.
const LookupCase lookupCases[] = {
    {"czech", "common_next_level", "cs", "en_US.UTF-8", "Další úroveň"},
    {"english", "common_next_level", "en", "cs_CZ.UTF-8", "Next level"},
    {"czech with region", "common_next_level", "cs_CZ", nullptr, "Další úroveň"},
    {"czech with region and dash", "common_next_level", "cs-CZ", nullptr, "Další úroveň"},
    {"english with region", "common_next_level", "en_GB", "cs_CZ.UTF-8", "Next level"},
    {"upper-case code", "common_next_level", "CS", nullptr, "Další úroveň"},
    {"empty text in czech is found", "story_type_video", "cs", "en_US.UTF-8", ""},
    {"empty text in english is found", "story_type_video", "en", "cs_CZ.UTF-8", ""},
    {"english hint stays english in czech", "language_name_en_hint", "cs", nullptr,
     "Sets app language to English"},
    {"czech hint stays czech in english", "language_name_cs_hint", "en", nullptr,
     "Nastaví jazyk aplikace na češtinu"},
    {"other language falls back to czech system", "common_ok", "de", "cs_CZ.UTF-8", "OK"},
    {"other language falls back to czech system text", "common_replay", "de_DE", "cs_CZ.UTF-8", "Znovu"},
    {"other language on other system is english", "common_replay", "de_DE", "fr_FR.UTF-8", "Replay"},
    {"other language without system language is english", "common_replay", "fr", nullptr, "Replay"},
    {"no locale follows czech system", "common_replay", std::nullopt, "cs_CZ.UTF-8", "Znovu"},
    {"no locale follows english system", "common_replay", std::nullopt, "en_US.UTF-8", "Replay"},
    {"empty locale is no locale", "common_replay", "", "cs_CZ.UTF-8", "Znovu"},
    {"C locale system is english", "common_replay", std::nullopt, "C", "Replay"},
    {"unknown key in czech is the key", "no_such_key", "cs", "cs_CZ.UTF-8", "no_such_key"},
    {"unknown key without locale is the key", "no_such_key", std::nullopt, nullptr, "no_such_key"},
    {"empty key is the empty key", "", "en", nullptr, ""},
};

INSTANTIATE_TEST_SUITE_P(Lookups, LocalizedStringTest, ::testing::ValuesIn(lookupCases),
                         [](const ::testing::TestParamInfo<LookupCase>& info) {
                             // Test names may not hold spaces or dashes, so "upper-case code"
                             // becomes "upper_case_code". Descriptions must still differ after
                             // this replacement, because test names have to be unique.
                             std::string name;
                             for (const char* c = info.param.description; *c != '\0'; ++c)
                                 name.push_back(std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
                             return name;
                         });

} // namespace
} // namespace quorvane
