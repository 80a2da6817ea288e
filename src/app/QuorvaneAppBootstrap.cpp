// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneAppBootstrap.h"

#pragma push_macro("emit")
#undef emit
#include "game/gamecenter/GameCenterService.h"
#pragma pop_macro("emit")
#pragma push_macro("emit")
#undef emit
#include "game/gamecenter/LocalGameCenter.h"
#pragma pop_macro("emit")

#include <QProcessEnvironment>

namespace quorvane {

// Builds the process-wide object from two dictionaries, one read from the process environment and
// one compiled in, which are resolved into the configuration the constructor keeps. A test host is
// recognised before anything is made and gets a null pointer, so a caller has to check the result.
// The score chain is built only when the resolved configuration enables it.
std::unique_ptr<QuorvaneAppBootstrap> QuorvaneAppBootstrap::create(const EnvironmentValues& environment,
                                                                   const InformationDictionary& information)
{
    if (AppRuntimeConfiguration::isTestHost(environment))
        return nullptr;
    return std::unique_ptr<QuorvaneAppBootstrap>(
        new QuorvaneAppBootstrap(AppRuntimeConfiguration::resolve(environment, information)));
}

QuorvaneAppBootstrap::QuorvaneAppBootstrap(AppRuntimeConfiguration configuration)
    : configuration_(std::move(configuration))
{
    if (configuration_.gameCenterEnabled) {
        // The keeper is moved into the service, which the adapter then holds. The file reports and
        // the plain pointer must therefore be taken before the move, which leaves scores null.
        auto scores = std::make_unique<LocalGameCenter>();
        scoreFileKeptAside_ = scores->keptAsideFile();
        scoreFileUntouched_ = scores->untouchedFile();
        scoreFileHardLinked_ = scores->hardLinkedFile();
        localScores_ = scores.get();
        gameCenter_ = std::make_unique<GameCenterAdapter>(std::make_unique<GameCenterService>(std::move(scores)));
    }
}

EnvironmentValues QuorvaneAppBootstrap::processEnvironment()
{
    EnvironmentValues values;
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys())
        values.emplace(name.toStdString(), environment.value(name).toStdString());
    return values;
}

InformationDictionary QuorvaneAppBootstrap::compiledInformationDictionary()
{
    // A setting whose macro is undefined gets no entry, so an unset flag stays distinct from one
    // set to 0.
    InformationDictionary information;
#ifdef QUORVANE_INFO_GAME_CENTER_ENABLED
    information.emplace(AppRuntimeConfiguration::gameCenterEnabledKey, bool(QUORVANE_INFO_GAME_CENTER_ENABLED));
#endif
#ifdef QUORVANE_INFO_DISTRIBUTION_CHANNEL
    information.emplace(AppRuntimeConfiguration::distributionChannelKey, std::string(QUORVANE_INFO_DISTRIBUTION_CHANNEL));
#endif
    return information;
}

} // namespace quorvane
