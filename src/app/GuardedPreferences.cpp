// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuardedPreferences.h"

#include "PreferencesFileGuard.h"
#include "SessionFolders.h"

#include "game/progress/TrustedLink.h"

#include <QSettings>

#include <sys/stat.h>

namespace quorvane {
namespace {

namespace fs = std::filesystem;

bool isLink(const fs::path& file)
{
    struct stat status {};
    return ::lstat(file.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

} // namespace

GuardedPreferences& GuardedPreferences::instance()
{
    static GuardedPreferences preferences;
    return preferences;
}

void GuardedPreferences::watch(fs::path file, std::optional<fs::path> home)
{
    acceptedTarget_ = TrustedLink::target(file, home);
    file_ = std::move(file);
    home_ = std::move(home);
    remember();
}

QVariant GuardedPreferences::value(const QString& key, const QVariant& fallback)
{
    guard();
    return QSettings().value(key, fallback);
}

void GuardedPreferences::setValue(const QString& key, const QVariant& value)
{
    guard();
    QSettings().setValue(key, value);
    remember();
}

void GuardedPreferences::remove(const QString& key)
{
    guard();
    QSettings().remove(key);
    remember();
}

QVariant GuardedPreferences::peek(const QString& key)
{
    const SessionFolders::Outcome* folders = SessionFolders::settledOutcome();
    if (folders && !PreferencesFileGuard::isUsable(folders->preferencesFile, TrustedLink::playerHome()))
        return {};
    return QSettings().value(key);
}

void GuardedPreferences::guard()
{
    if (!file_)
        return;
    // A link other than the one accepted at start was made while the game
    // ran: held from the next start, which checks it as any link.
    const bool acceptedLink = !isLink(*file_) || (acceptedTarget_ && TrustedLink::target(*file_, home_) == acceptedTarget_);
    if (acceptedLink && PreferencesFileGuard::isUsable(*file_, home_))
        return;
    const PreferencesFileGuard::Outcome outcome = PreferencesFileGuard::keepAside(*file_);
    if (outcome.untouched)
        PreferencesFileGuard::useOwnFolder();
    // What stands there from now on is the game's own new regular file; a
    // file left alone is checked no more, the settings going elsewhere.
    acceptedTarget_.reset();
    if (outcome.untouched)
        file_.reset();
    QSettings settings;
    for (auto entry = known_.cbegin(); entry != known_.cend(); ++entry)
        settings.setValue(entry.key(), entry.value());
    if (outcome.keptAside)
        emit fileKeptAside(QString::fromStdString(outcome.keptAside->string()));
    else if (outcome.untouched)
        emit fileLeftUntouched(QString::fromStdString(outcome.untouched->string()));
}

void GuardedPreferences::remember()
{
    QSettings settings;
    known_.clear();
    for (const QString& key : settings.allKeys())
        known_.insert(key, settings.value(key));
}

} // namespace quorvane
