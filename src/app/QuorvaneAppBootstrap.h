// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AppLocaleStore.h"
#include "DesktopMotionPreference.h"
#include "GameCenterAdapter.h"
#include "MediaBackendWarmUp.h"
#include "MusicPlayer.h"
#include "navigation/AppRuntimeConfiguration.h"

#include <QObject>

#include <filesystem>
#include <memory>
#include <optional>

namespace quorvane {

class LocalGameCenter;

// What lives as long as the process: the configuration, the language
// setting, the desktop's wish for less motion, the music player with the
// media backend's warm-up and, when enabled, the score service. Made once,
// before the first window; a test host gets none of it.
class QuorvaneAppBootstrap : public QObject {
    Q_OBJECT

public:
    // Nothing under a test host, and then nothing is read or written: no
    // preference, no progress file, no score service.
    static std::unique_ptr<QuorvaneAppBootstrap> create(const EnvironmentValues& environment,
                                                        const InformationDictionary& information);

    // The process environment as text keys and values.
    static EnvironmentValues processEnvironment();
    // The dictionary this build carries (the settings configured at build time).
    static InformationDictionary compiledInformationDictionary();

    const AppRuntimeConfiguration& configuration() const noexcept { return configuration_; }
    AppLocaleStore& localeStore() noexcept { return localeStore_; }
    DesktopMotionPreference& motionPreference() noexcept { return motionPreference_; }
    MusicPlayer& musicPlayer() noexcept { return musicPlayer_; }
    MediaBackendWarmUp& mediaBackendWarmUp() noexcept { return mediaBackendWarmUp_; }
    // Null when the configuration disables it.
    GameCenterAdapter* gameCenter() noexcept { return gameCenter_.get(); }
    // The score keeper behind it, owned by the service; null with it.
    LocalGameCenter* localScores() noexcept { return localScores_; }
    // What the score keeper did at start with a file it could not read: where
    // it kept it aside, or where it left it untouched; nothing otherwise.
    const std::optional<std::filesystem::path>& scoreFileKeptAside() const noexcept { return scoreFileKeptAside_; }
    const std::optional<std::filesystem::path>& scoreFileUntouched() const noexcept { return scoreFileUntouched_; }
    const std::optional<std::filesystem::path>& scoreFileHardLinked() const noexcept { return scoreFileHardLinked_; }

private:
    explicit QuorvaneAppBootstrap(AppRuntimeConfiguration configuration);

    AppRuntimeConfiguration configuration_;
    AppLocaleStore localeStore_;
    DesktopMotionPreference motionPreference_;
    MediaBackendWarmUp mediaBackendWarmUp_;
    MusicPlayer musicPlayer_;
    std::unique_ptr<GameCenterAdapter> gameCenter_;
    LocalGameCenter* localScores_ = nullptr;
    std::optional<std::filesystem::path> scoreFileKeptAside_;
    std::optional<std::filesystem::path> scoreFileUntouched_;
    std::optional<std::filesystem::path> scoreFileHardLinked_;
};

} // namespace quorvane
