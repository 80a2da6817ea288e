// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The model's Signal has a member named emit, which Qt defines as a macro:
// read the model with the macro lifted (as the interface's ModelHeaders.h does).
#pragma push_macro("emit")
#undef emit
#include "core/Signal.h"
#include "game/gamecenter/GameCenterService.h"
#pragma pop_macro("emit")

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace quorvane {

// The score service for QML: its sign-in state and last submission as
// properties, its commands as invokables. Decides nothing itself.
class GameCenterAdapter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application shell owns the Game Center service.")
    Q_PROPERTY(AuthStatus authStatus READ authStatus NOTIFY authStateChanged)
    // The alias, the restriction's reason or the failure's description.
    Q_PROPERTY(QString authText READ authText NOTIFY authStateChanged)
    // Empty while there is no result.
    Q_PROPERTY(QString submissionStatusLine READ submissionStatusLine NOTIFY lastSubmissionResultChanged)

public:
    enum class AuthStatus { Unauthenticated, Authenticating, Authenticated, Restricted, Failed };
    Q_ENUM(AuthStatus)
    enum class AttemptSource { Fresh, RestoredSession, CompletedReplay };
    Q_ENUM(AttemptSource)

    explicit GameCenterAdapter(std::unique_ptr<GameCenterService> service, QObject* parent = nullptr);

    GameCenterService& service() noexcept { return *service_; }

    AuthStatus authStatus() const;
    QString authText() const;
    QString submissionStatusLine() const;

    Q_INVOKABLE void authenticate() { service_->authenticate(); }
    Q_INVOKABLE void setAccessPointVisible(bool visible) { service_->setAccessPointVisible(visible); }
    Q_INVOKABLE void startAttempt(const QString& levelID, AttemptSource source);
    Q_INVOKABLE void markHintUsed() { service_->attemptTracker().markHintUsed(); }
    Q_INVOKABLE void markDebugSolutionLoaded() { service_->attemptTracker().markDebugSolutionLoaded(); }
    // Returns the status line of the outcome.
    Q_INVOKABLE QString submitCompletion(const QString& levelID, const QStringList& completedLevelIDs,
                                         const QStringList& seenStoryFragmentIDs);
    Q_INVOKABLE void syncAchievements(const QStringList& completedLevelIDs, const QStringList& seenStoryFragmentIDs);

signals:
    void authStateChanged();
    void lastSubmissionResultChanged();

private:
    std::unique_ptr<GameCenterService> service_;
    Subscription authSubscription_;
    Subscription resultSubscription_;
};

} // namespace quorvane
