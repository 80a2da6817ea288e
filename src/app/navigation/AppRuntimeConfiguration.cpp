// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppRuntimeConfiguration.h"

#include <algorithm>
#include <cctype>

namespace quorvane {
namespace {

// Turns two text sources, the environment and the information dictionary, into one typed
// configuration. The lookup overloads bring both to the same optional variant, so that readBoolean
// and readText need not know where a value came from. An empty optional means "ask the next
// source" throughout, and the member initialisers of the struct supply what is left when both
// sources give nothing.
std::string trimmed(const std::string& text)
{
    // The unsigned char parameter matters: std::isspace is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    // The backward search ends at first, so a text of blanks alone gives an empty range instead of
    // crossing iterators.
    const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), isSpace).base();
    return std::string(first, last);
}

std::optional<InformationValue> lookup(const EnvironmentValues& environment, const char* key)
{
    const auto found = environment.find(key);
    if (found == environment.end())
        return std::nullopt;
    return InformationValue(found->second);
}

std::optional<InformationValue> lookup(const InformationDictionary& information, const char* key)
{
    const auto found = information.find(key);
    if (found == information.end())
        return std::nullopt;
    return found->second;
}

} // namespace

std::optional<bool> AppRuntimeConfiguration::readBoolean(const std::optional<InformationValue>& value)
{
    if (!value)
        return std::nullopt;
    if (const bool* flag = std::get_if<bool>(&*value))
        return *flag;
    if (const double* number = std::get_if<double>(&*value))
        return *number != 0;
    // Only the text alternative is left here, since bool and double have returned above.
    std::string text = trimmed(std::get<std::string>(*value));
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (text == "1" || text == "true" || text == "yes")
        return true;
    if (text == "0" || text == "false" || text == "no")
        return false;
    return std::nullopt;
}

std::optional<std::string> AppRuntimeConfiguration::readText(const std::optional<InformationValue>& value)
{
    // A number or boolean is not turned into text: the number 1 is absent here, the text "1" is
    // not.
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    if (!text)
        return std::nullopt;
    std::string result = trimmed(*text);
    if (result.empty())
        return std::nullopt;
    return result;
}

AppRuntimeConfiguration AppRuntimeConfiguration::resolve(const EnvironmentValues& environment,
                                                         const InformationDictionary& information)
{
    AppRuntimeConfiguration configuration;
    // This tests whether a value was readable, not whether it is true: "no" in the environment
    // settles on false, while "maybe" lets the dictionary decide.
    if (auto enabled = readBoolean(lookup(environment, gameCenterEnabledKey)))
        configuration.gameCenterEnabled = *enabled;
    else if (auto fromDictionary = readBoolean(lookup(information, gameCenterEnabledKey)))
        configuration.gameCenterEnabled = *fromDictionary;

    if (auto channel = readText(lookup(environment, distributionChannelKey)))
        configuration.distributionChannel = *channel;
    else if (auto fromDictionary = readText(lookup(information, distributionChannelKey)))
        configuration.distributionChannel = *fromDictionary;
    return configuration;
}

bool AppRuntimeConfiguration::isTestHost(const EnvironmentValues& environment)
{
    return environment.contains(testHostKey);
}

} // namespace quorvane
