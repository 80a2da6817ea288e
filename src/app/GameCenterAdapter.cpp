// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameCenterAdapter.h"

#include <set>

namespace quorvane {
namespace {

// Translates between QML's strings and lists and the score service's standard strings, sets and
// enumerations. Commands convert their arguments and go straight to the service, whose two signals
// are passed on as Qt signals. The getters ask the service at each call, so no copy of its state
// is kept here.
std::set<std::string> toIdentifierSet(const QStringList& identifiers)
{
    std::set<std::string> set;
    for (const QString& identifier : identifiers)
        set.insert(identifier.toStdString());
    return set;
}

LevelAttemptSource toModel(GameCenterAdapter::AttemptSource source)
{
    switch (source) {
    case GameCenterAdapter::AttemptSource::RestoredSession:
        return LevelAttemptSource::restoredSession;
    case GameCenterAdapter::AttemptSource::CompletedReplay:
        return LevelAttemptSource::completedReplay;
    // Leaves the switch for the return below, which also takes in a value outside the enumeration.
    case GameCenterAdapter::AttemptSource::Fresh:
        break;
    }
    return LevelAttemptSource::fresh;
}

} // namespace

// The service must not be null: the subscriptions are made through it right after it is stored.
// Declared after service_, they are also destroyed before it.
GameCenterAdapter::GameCenterAdapter(std::unique_ptr<GameCenterService> service, QObject* parent)
    : QObject(parent)
    , service_(std::move(service))
    , authSubscription_(service_->authStateChanged.connect([this] { emit authStateChanged(); }))
    , resultSubscription_(service_->lastSubmissionResultChanged.connect([this] { emit lastSubmissionResultChanged(); }))
{
}

GameCenterAdapter::AuthStatus GameCenterAdapter::authStatus() const
{
    // The two enumerations list the states in the same order.
    return static_cast<AuthStatus>(service_->authState().kind);
}

QString GameCenterAdapter::authText() const
{
    return QString::fromStdString(service_->authState().text);
}

QString GameCenterAdapter::submissionStatusLine() const
{
    const auto& result = service_->lastSubmissionResult();
    if (!result)
        return {};
    // A view need not end in a null character, so its length is passed along with its data.
    const std::string_view line = result->statusLine();
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

void GameCenterAdapter::startAttempt(const QString& levelID, AttemptSource source)
{
    service_->startAttempt(levelID.toStdString(), toModel(source));
}

QString GameCenterAdapter::submitCompletion(const QString& levelID, const QStringList& completedLevelIDs,
                                            const QStringList& seenStoryFragmentIDs)
{
    service_->submitCompletion(levelID.toStdString(), toIdentifierSet(completedLevelIDs),
                               toIdentifierSet(seenStoryFragmentIDs));
    // Gives the result the service holds as the call returns; a change after that reaches QML
    // through lastSubmissionResultChanged.
    return submissionStatusLine();
}

void GameCenterAdapter::syncAchievements(const QStringList& completedLevelIDs, const QStringList& seenStoryFragmentIDs)
{
    service_->syncAchievements(toIdentifierSet(completedLevelIDs), toIdentifierSet(seenStoryFragmentIDs));
}

} // namespace quorvane
