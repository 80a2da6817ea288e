// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreferencesFileGuard.h"

#include "GuardedPreferences.h"
#include "SessionFolders.h"

#include "game/progress/ProgressFile.h"
#include "game/progress/TrustedLink.h"

#include <QDebug>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <system_error>

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Non-blocking, so that a pipe put in its place cannot hold the start; and
// only a regular file, read whole, which is small.
bool isSoundFile(const fs::path& file)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    bool sound = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)
        && status.st_size <= PreferencesFileGuard::sizeLimit;
    char buffer[8192];
    ssize_t count = 0;
    long long total = 0;
    while (sound && (count = ::read(descriptor, buffer, sizeof buffer)) > 0) {
        total += count;
        sound = total <= PreferencesFileGuard::sizeLimit && std::memchr(buffer, 0, size_t(count)) == nullptr;
    }
    ::close(descriptor);
    return sound && count == 0;
}

} // namespace

bool PreferencesFileGuard::isUsable(const fs::path& file, const std::optional<fs::path>& home)
{
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0)
        return true; // none yet: the writer makes a regular file
    if (S_ISLNK(status.st_mode))
        return TrustedLink::target(file, home) && isSoundFile(file);
    return S_ISREG(status.st_mode) && isSoundFile(file);
}

PreferencesFileGuard::Outcome PreferencesFileGuard::keepAside(const fs::path& file, const Clock& clock)
{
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

void PreferencesFileGuard::useOwnFolder()
{
    // Kept for the whole run, and never written over the file left there.
    static QTemporaryDir ownFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ownFolder.path());
}

PreferencesFileGuard::Outcome PreferencesFileGuard::check(const fs::path& file, const std::optional<fs::path>& home,
                                                          const Clock& clock)
{
    return isUsable(file, home) ? Outcome{} : keepAside(file, clock);
}

PreferencesFileGuard::Outcome PreferencesFileGuard::guardGamePreferences()
{
    // Where the settings writer puts them, as the folder's own bytes name it.
    const fs::path file = SessionFolders::prepare().preferencesFile;
    // The home the progress files trust links by, not QDir::homePath(),
    // which gives the root folder for a home no one has.
    const std::optional<fs::path> home = TrustedLink::playerHome();
    const Outcome outcome = check(file, home);
    if (outcome.untouched)
        useOwnFolder();
    else
        GuardedPreferences::instance().watch(file, home);
    return outcome;
}

} // namespace quorvane
