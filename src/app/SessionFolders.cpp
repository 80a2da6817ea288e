// SPDX-License-Identifier: GPL-3.0-or-later
#include "SessionFolders.h"

#include "game/progress/ProgressDataFolder.h"
#include "game/progress/UserFolders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// The same for organisation and application, as main() sets them; the
// settings' folder is needed before the application object exists.
constexpr const char* gameName = "Quorvane";

// A folder of this run's own, out of every other run's way.
fs::path sessionFolder(const char* name)
{
    static QTemporaryDir own(QDir::tempPath() + QStringLiteral("/quorvane-session-XXXXXX"));
    const fs::path folder = fs::path(QFile::encodeName(own.path()).toStdString()) / name;
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder;
}

// A name Qt keeps as it is for that folder: its own when it is UTF-8; else,
// since Qt would turn the other bytes into replacement characters, the
// folder reached through a descriptor held open for the run.
QByteArray reachableName(const fs::path& folder)
{
    const QByteArray bytes(folder.c_str());
    if (QFile::encodeName(QFile::decodeName(bytes)) == bytes)
        return bytes;
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    const int descriptor = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return bytes;
    return "/proc/self/fd/" + QByteArray::number(descriptor);
}

SessionFolders::Outcome settle()
{
    SessionFolders::Outcome outcome;
    const auto orSession = [&outcome](std::optional<fs::path> folder, const char* name) {
        if (folder)
            return *folder;
        outcome.kept = SessionFolders::Kept::nothingNoHome;
        return sessionFolder(name);
    };
    const fs::path config = orSession(UserFolders::configHome(), "config");
    const fs::path cache = orSession(UserFolders::cacheHome(), "cache");
    fs::path data = orSession(UserFolders::dataHome(), "data");
    if (outcome.kept == SessionFolders::Kept::everything) {
        std::error_code error;
        fs::create_directories(data / ProgressDataFolder::folderName, error);
        if (error) {
            outcome.kept = SessionFolders::Kept::nothingFolderNotMade;
            outcome.folder = data / ProgressDataFolder::folderName;
            outcome.reason = error.message();
            data = sessionFolder("data");
        }
    }
    // The progress files keep the data folder's bytes themselves.
    qputenv("XDG_DATA_HOME", QByteArray(data.c_str()));
    qputenv("XDG_CACHE_HOME", reachableName(cache));
    const QByteArray configName = reachableName(config);
    qputenv("XDG_CONFIG_HOME", configName);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QFile::decodeName(configName));
    outcome.preferencesFile = config / gameName / (std::string(gameName) + ".conf");
    return outcome;
}

std::optional<SessionFolders::Outcome> settled;

} // namespace

const SessionFolders::Outcome& SessionFolders::prepare()
{
    if (!settled)
        settled = settle();
    return *settled;
}

const SessionFolders::Outcome* SessionFolders::settledOutcome()
{
    return settled ? &*settled : nullptr;
}

} // namespace quorvane
