// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreferencesFileGuard.h"

#include "game/progress/ProgressFile.h"
#include "game/progress/TrustedLink.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace quorvane {
namespace {

namespace fs = std::filesystem;

bool isReadable(const fs::path& file)
{
    // Non-blocking, so that a pipe put in its place cannot hold the start.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

bool canStay(const fs::path& file, const std::optional<fs::path>& home)
{
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0)
        return true; // none yet: the writer makes a regular file
    if (S_ISLNK(status.st_mode))
        return TrustedLink::target(file, home) && isReadable(file);
    return S_ISREG(status.st_mode) && isReadable(file);
}

} // namespace

PreferencesFileGuard::Outcome PreferencesFileGuard::check(const fs::path& file, const std::optional<fs::path>& home,
                                                          const Clock& clock)
{
    if (canStay(file, home))
        return {};
    const fs::path aside = file.parent_path() / ProgressFile::corruptFileName(file.filename().string(), clock.now());
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) {
        qWarning().noquote() << "PreferencesFileGuard: Failed to move the preferences file aside ("
                                 + QString::fromStdString(error.message()) + ").";
        return {.keptAside = {}, .untouched = file};
    }
    qWarning().noquote() << "PreferencesFileGuard: The preferences file could not be used; it was kept as"
                         << QString::fromStdString(aside.string());
    return {.keptAside = aside, .untouched = {}};
}

PreferencesFileGuard::Outcome PreferencesFileGuard::guardGamePreferences()
{
    // Where the settings writer puts them, found without making a settings
    // object, which would read the file.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
        + QCoreApplication::organizationName();
    const fs::path file = QDir(folder).filePath(QCoreApplication::applicationName() + QStringLiteral(".conf")).toStdString();
    // The home the progress files trust links by, not QDir::homePath(),
    // which gives the root folder for a home no one has.
    const Outcome outcome = check(file, TrustedLink::playerHome());
    if (outcome.untouched) {
        // Kept for the whole run, and never written over the file left there.
        static QTemporaryDir ownFolder;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ownFolder.path());
    }
    return outcome;
}

} // namespace quorvane
