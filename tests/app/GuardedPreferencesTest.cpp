// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences checked at each read and write while the game runs, in a
// temporary home: what replaced the file since the start is kept aside,
// never written through, and the settings known go to a new file.
#include "GuardedPreferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Replaces the file the start accepted, given the home and a folder outside
// it; what it put there, or nothing when it failed.
using Replace = std::function<std::optional<fs::file_type>(const fs::path& file, const fs::path& home,
                                                           const fs::path& outside)>;

// True only when the file opens and takes every byte. The QFile closes as the function returns, so
// a later read sees the whole content.
bool writeFile(const fs::path& path, const QByteArray& content)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Follows a link to its target, and gives the same empty result for a missing file as for an empty
// one. Opening a pipe for reading can block until a writer comes, so check the type of an
// uncertain path first.
QByteArray bytesOf(const fs::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// In one step, as a player's tool would.
std::optional<fs::file_type> linkTo(const fs::path& file, const fs::path& target)
{
    // The link is made under a neighbouring name because create_symlink fails where a file exists.
    // The rename then swaps it in, moving the link itself and not its target.
    std::error_code error;
    fs::create_symlink(target, file.string() + ".new", error);
    if (!error)
        fs::rename(file.string() + ".new", file, error);
    return error ? std::nullopt : std::optional(fs::file_type::symlink);
}

std::optional<fs::file_type> replaceWith(const fs::path& file, const QByteArray& content)
{
    return writeFile(file.string() + ".new", content) && ::rename((file.string() + ".new").c_str(), file.c_str()) == 0
        ? std::optional(fs::file_type::regular)
        : std::nullopt;
}

// MusicEnabled is true here while the test sets false, and Theirs occurs nowhere else, so either
// one in the game's file would show that this content was taken over.
const QByteArray theirs("[General]\nMusicEnabled=true\nTheirs=1\n");

} // namespace

class GuardedPreferencesTest : public QObject {
    Q_OBJECT

    QTemporaryDir home{QDir::tempPath() + QStringLiteral("/home-XXXXXX")};
    QTemporaryDir outside;

    fs::path homePath() const { return home.path().toStdString(); }
    // Must match the path QSettings builds from the folder, organisation and application name set
    // in initTestCase.
    fs::path file() const { return homePath() / "user/QuorvaneTests/QuorvaneTests.conf"; }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("QuorvaneTests"));
        QCoreApplication::setApplicationName(QStringLiteral("QuorvaneTests"));
        // Affects only QSettings objects created afterwards, so it has to come before the first
        // use of the preferences.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath(QStringLiteral("user")));
    }

    // Runs before every test and every data row. Removing the folder also clears what an earlier
    // row left in it, and the shared instance is then pointed at the new file.
    void init()
    {
        std::error_code ignored;
        fs::remove_all(homePath() / "user", ignored);
        fs::create_directories(file().parent_path());
        QVERIFY(writeFile(file(), "[General]\nHasSeenMissionBrief=true\n"));
        GuardedPreferences::instance().watch(file(), homePath());
    }

    void whatReplacedTheFileIsKeptAsideAndNeverWrittenThrough_data()
    {
        QTest::addColumn<Replace>("replace");
        QTest::newRow("a link out of the home") << Replace([](const fs::path& file, auto&, const fs::path& outside) {
            return writeFile(outside / "other.conf", theirs) ? linkTo(file, outside / "other.conf") : std::nullopt;
        });
        // Followed at the next start; never before the start checked it.
        QTest::newRow("a link to the player's own file, made while running")
            << Replace([](const fs::path& file, const fs::path& home, auto&) {
                   return writeFile(home / "Sync.conf", theirs) ? linkTo(file, home / "Sync.conf") : std::nullopt;
               });
        // The old file is unlinked first, since mkfifo fails on a path that exists.
        QTest::newRow("a pipe") << Replace([](const fs::path& file, auto&, auto&) {
            return ::unlink(file.c_str()) == 0 && ::mkfifo(file.c_str(), 0600) == 0
                ? std::optional(fs::file_type::fifo)
                : std::nullopt;
        });
        QTest::newRow("a file with a NUL byte") << Replace([](const fs::path& file, auto&, auto&) {
            // Adds one byte to the 37 of the text; writeFile goes by the array's size, so the NUL
            // reaches the disk.
            return replaceWith(file, theirs + '\0');
        });
    }
    void whatReplacedTheFileIsKeptAsideAndNeverWrittenThrough()
    {
        QFETCH(Replace, replace);
        GuardedPreferences& preferences = GuardedPreferences::instance();
        // Read before the swap: nothing later in the test sets this key, so its presence in the
        // new file shows that the known settings were carried over.
        QCOMPARE(preferences.value(QStringLiteral("HasSeenMissionBrief")).toString(), QStringLiteral("true"));
        QSignalSpy keptAside(&preferences, &GuardedPreferences::fileKeptAside);
        const std::optional<fs::file_type> put = replace(file(), homePath(), outside.path().toStdString());
        QVERIFY(put);
        // Noted before the write, after which this path should no longer be a link.
        const fs::path target = *put == fs::file_type::symlink ? fs::read_symlink(file()) : fs::path();
        const QByteArray targetBytes = target.empty() ? QByteArray() : bytesOf(target);

        preferences.setValue(QStringLiteral("MusicEnabled"), false);

        QCOMPARE(keptAside.count(), 1);
        const fs::path keptAs = keptAside.first().first().toString().toStdString();
        QCOMPARE(keptAs.parent_path(), file().parent_path());
        // symlink_status looks at the entry itself; status would follow a link and report its
        // target's regular file.
        QCOMPARE(fs::symlink_status(keptAs).type(), *put);
        if (!target.empty())
            QCOMPARE(bytesOf(target), targetBytes);
        // Comes before the read below, which could hang if the pipe were still here.
        QVERIFY(fs::is_regular_file(fs::symlink_status(file())));
        const QByteArray own = bytesOf(file());
        QVERIFY2(own.contains("HasSeenMissionBrief=true") && own.contains("MusicEnabled=false")
                     && !own.contains("Theirs"),
                 own.constData());
        // Once: the new file is the game's own.
        preferences.setValue(QStringLiteral("MusicEnabled"), true);
        QCOMPARE(keptAside.count(), 1);
    }

    // The player's own link, there at the start, stays followed.
    void theLinkTheStartAcceptedIsWrittenThrough()
    {
        const fs::path own = homePath() / "dotfiles.conf";
        QVERIFY(writeFile(own, "[General]\nHasSeenMissionBrief=true\n"));
        QVERIFY(linkTo(file(), own));
        GuardedPreferences& preferences = GuardedPreferences::instance();
        // init had the plain file watched, so the link has to be accepted by a second call,
        // standing in for a start that finds it there.
        preferences.watch(file(), homePath());
        QSignalSpy keptAside(&preferences, &GuardedPreferences::fileKeptAside);

        preferences.setValue(QStringLiteral("MusicEnabled"), false);

        QCOMPARE(keptAside.count(), 0);
        // Saving by renaming a new file over this path would replace the link and fail here, even
        // with the right content.
        QVERIFY(fs::is_symlink(file()));
        QVERIFY(bytesOf(own).contains("MusicEnabled=false"));
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::GuardedPreferencesTest)
#include "GuardedPreferencesTest.moc"
