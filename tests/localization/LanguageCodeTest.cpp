// SPDX-License-Identifier: GPL-3.0-or-later
#include "localization/LanguageCode.h"

#include "localization/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorvane {
namespace {

// Checks how a language code is cut out of a locale identifier, and which environment variable
// supplies the system's language. Both tests run through tables in which an absent result means
// that no language could be determined.
TEST(LanguageCodeTest, TakesTheLeadingLettersOfAnIdentifier)
{
    // Reading stops at the first character that is not a letter, and the result is in lower case.
    // An identifier that does not start with a letter has no code.
    const struct {
        std::string_view identifier;
        std::optional<std::string> expected;
    } cases[] = {
        {"cs", "cs"},          {"cs_CZ", "cs"},  {"en-GB", "en"},     {"cs_CZ.UTF-8", "cs"},
        {"sr_RS@latin", "sr"}, {"EN", "en"},     {"", std::nullopt},  {"_CZ", std::nullopt},
        {"1cs", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.identifier));
        EXPECT_EQ(languageCodeOf(c.identifier), c.expected);
    }
}

TEST(LanguageCodeTest, SystemLanguageFollowsTheMessageVariablesInPriorityOrder)
{
    // The columns stand in order of priority. LC_ALL with en_US beats a Czech LC_MESSAGES and
    // LANG, and "cs:en" yields its first language. An empty LANGUAGE is passed over and LANG
    // decides.
    const struct {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::optional<std::string> expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, std::nullopt},
        {nullptr, nullptr, nullptr, "cs_CZ.UTF-8", "cs"},
        {nullptr, nullptr, "cs_CZ.UTF-8", "en_US.UTF-8", "cs"},
        {nullptr, "en_US.UTF-8", "cs_CZ.UTF-8", "cs_CZ.UTF-8", "en"},
        {"cs:en", "en_US.UTF-8", nullptr, nullptr, "cs"},
        {"", nullptr, nullptr, "cs_CZ.UTF-8", "cs"},
    };
    for (const auto& c : cases) {
        // Created inside the loop so that each case starts with all four variables cleared,
        // without the values of the case before.
        testing::ScopedLocaleEnvironment environment;
        const std::pair<const char*, const char*> settings[] = {
            {"LANGUAGE", c.language}, {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
        std::string trace;
        for (const auto& [name, value] : settings) {
            // Null means unset, which is not the same as the empty string: that one is really set.
            if (value != nullptr) {
                environment.set(name, value);
                trace += std::string(name) + "=" + value + " ";
            }
        }
        SCOPED_TRACE(trace);
        EXPECT_EQ(systemUiLanguageCode(), c.expected);
    }
}

} // namespace
} // namespace quorvane
