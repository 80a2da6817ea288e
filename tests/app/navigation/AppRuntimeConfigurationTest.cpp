// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/navigation/AppRuntimeConfiguration.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Config = AppRuntimeConfiguration;

// Checks how AppRuntimeConfiguration is put together from environment values and an information
// dictionary. Each key is settled by itself: the environment first, then the dictionary, then the
// default, which is true for the game center and "store" for the channel. A value that cannot be
// read counts as absent and passes the choice on. The rows of ResolutionCase run through one
// parameterised test, and the plain tests below call the readers directly.
struct ResolutionCase {
    const char* name;
    EnvironmentValues environment;
    InformationDictionary information;
    Config expected;
};

class ConfigurationResolution : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(ConfigurationResolution, TakesEachKeyFromTheFirstSourceWithAReadableValue)
{
    const ResolutionCase& c = GetParam();
    EXPECT_EQ(Config::resolve(c.environment, c.information), c.expected);
}

const char* enabled = Config::gameCenterEnabledKey;
const char* channel = Config::distributionChannelKey;

// The last argument makes each row's name part of its test name, so names must be unique and hold
// no spaces or punctuation. In UnknownWordFallsToDictionary, "off" is not an accepted word, so the
// dictionary's false decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigurationResolution,
    ::testing::Values(
        ResolutionCase{"Defaults", {}, {}, {true, "store"}},
        ResolutionCase{"NoInCapitalsWithSpaces", {{enabled, "  NO \n"}}, {}, {false, "store"}},
        ResolutionCase{"UnknownWordFallsToDictionary", {{enabled, "off"}}, {{enabled, false}}, {false, "store"}},
        ResolutionCase{"UnknownWordFallsToDefault", {{enabled, "maybe"}}, {}, {true, "store"}},
        ResolutionCase{"EnvironmentWinsOverDictionary", {{enabled, "yes"}}, {{enabled, false}}, {true, "store"}},
        ResolutionCase{"DictionaryBooleanFalse", {}, {{enabled, false}}, {false, "store"}},
        ResolutionCase{"DictionaryNumberZero", {}, {{enabled, 0.0}}, {false, "store"}},
        ResolutionCase{"DictionaryNumberNonZero", {}, {{enabled, 2.0}}, {true, "store"}},
        ResolutionCase{"DictionaryTextZero", {}, {{enabled, std::string(" 0 ")}}, {false, "store"}},
        ResolutionCase{"ChannelTrimmed", {{channel, " \tsteam\n"}}, {}, {true, "steam"}},
        ResolutionCase{"BlankChannelFallsToDictionary", {{channel, " \n "}}, {{channel, std::string("flathub")}},
                       {true, "flathub"}},
        ResolutionCase{"BlankChannelFallsToDefault", {{channel, "   "}}, {{channel, std::string("\n")}},
                       {true, "store"}},
        // A channel that is not text in the dictionary is no channel.
        ResolutionCase{"ChannelOfTheWrongType", {}, {{channel, true}}, {true, "store"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigurationReaders, BooleanReaderAcceptsExactlySixWords)
{
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"1", true},    {"TRUE", true},   {" Yes ", true},  {"0", false},  {"False", false},
        {"no\r\n", false}, {"y", std::nullopt}, {"", std::nullopt}, {"2", std::nullopt}, {"yes please", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Config::readBoolean(InformationValue(std::string(text))), expected);
    }
    EXPECT_EQ(Config::readBoolean(std::nullopt), std::nullopt);
}

TEST(ConfigurationReaders, TheTestHostIsMarkedByTheKeyWhateverItsValue)
{
    // An empty value still marks the host, so the check must look for the key and not at its text.
    EXPECT_TRUE(Config::isTestHost({{Config::testHostKey, ""}}));
    EXPECT_FALSE(Config::isTestHost({{Config::gameCenterEnabledKey, "no"}}));
}

} // namespace
} // namespace quorvane
