// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace quorvane {

// A value of the compiled-in information dictionary: booleans, numbers and
// texts stay apart, because the readers treat them differently.
using InformationValue = std::variant<bool, double, std::string>;
using InformationDictionary = std::map<std::string, InformationValue>;
// The process environment: every value is text.
using EnvironmentValues = std::map<std::string, std::string>;

// The two settings a build or a launch may change. Each key is looked up in
// the environment first, then in the information dictionary, then its
// default applies; a value a reader cannot make sense of counts as absent,
// so the next source decides.
struct AppRuntimeConfiguration {
    static constexpr const char* gameCenterEnabledKey = "QUORVANE_GAME_CENTER_ENABLED";
    static constexpr const char* distributionChannelKey = "QUORVANE_DISTRIBUTION_CHANNEL";
    // Its presence (any value) marks a run under a test host: no bootstrap.
    static constexpr const char* testHostKey = "XCTestConfigurationFilePath";

    bool gameCenterEnabled = true;
    // Kept for the record; nothing behaves differently by it.
    std::string distributionChannel = "store";

    static AppRuntimeConfiguration resolve(const EnvironmentValues& environment,
                                           const InformationDictionary& information);
    static bool isTestHost(const EnvironmentValues& environment);

    // A boolean, a number (zero is false) or one of the texts "1", "true",
    // "yes", "0", "false", "no" (trimmed, any case); anything else is absent.
    static std::optional<bool> readBoolean(const std::optional<InformationValue>& value);
    // A text with something left after trimming white space and line breaks.
    static std::optional<std::string> readText(const std::optional<InformationValue>& value);

    friend bool operator==(const AppRuntimeConfiguration&, const AppRuntimeConfiguration&) = default;
};

} // namespace quorvane
