// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences file checked before the game reads or writes it, in a
// temporary home: what may stay, and what is moved aside with nothing it
// points to touched.
#include "PreferencesFileGuard.h"

#include "game/progress/ProgressFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// What the test puts at <home>/.config/Quorvane/Quorvane.conf, given the
// home and a folder outside it.
using Setup = std::function<bool(const fs::path& file, const fs::path& home, const fs::path& outside)>;

bool writeFile(const fs::path& path, const QByteArray& content)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool linkTo(const fs::path& file, const fs::path& target)
{
    std::error_code error;
    fs::create_symlink(target, file, error);
    return !error;
}

} // namespace

class PreferencesFileGuardTest : public QObject {
    Q_OBJECT

private slots:
    void aUsableFileStays_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::newRow("no file yet") << Setup([](auto&, auto&, auto&) { return true; });
        QTest::newRow("a regular file")
            << Setup([](const fs::path& file, auto&, auto&) { return writeFile(file, "[General]\n"); });
        QTest::newRow("a link to the player's own file in their home")
            << Setup([](const fs::path& file, const fs::path& home, auto&) {
                   return writeFile(home / "dotfiles.conf", "[General]\n") && linkTo(file, home / "dotfiles.conf");
               });
    }
    void aUsableFileStays()
    {
        QFETCH(Setup, setup);
        QTemporaryDir home, outside;
        const fs::path file = fs::path(home.path().toStdString()) / ".config/Quorvane/Quorvane.conf";
        QVERIFY(QDir().mkpath(QString::fromStdString(file.parent_path().string())));
        QVERIFY(setup(file, home.path().toStdString(), outside.path().toStdString()));
        const bool existed = fs::exists(fs::symlink_status(file));

        const auto outcome = PreferencesFileGuard::check(file, fs::path(home.path().toStdString()));
        QVERIFY(!outcome.keptAside);
        QVERIFY(!outcome.untouched);
        QCOMPARE(fs::exists(fs::symlink_status(file)), existed);
    }

    // Each would have the settings writer replace what the path leads to.
    void anythingElseIsMovedAsideUntouched_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<bool>("isLink");
        QTest::newRow("a link to a pipe") << Setup([](const fs::path& file, const fs::path& home, auto&) {
            return ::mkfifo((home / "pipe").c_str(), 0600) == 0 && linkTo(file, home / "pipe");
        }) << true;
        QTest::newRow("a link to a device") << Setup([](const fs::path& file, auto&, auto&) {
            return linkTo(file, "/dev/null");
        }) << true;
        QTest::newRow("a link out of the home") << Setup([](const fs::path& file, auto&, const fs::path& outside) {
            return writeFile(outside / "other.conf", "[General]\n") && linkTo(file, outside / "other.conf");
        }) << true;
        // A relative name counts from the link's folder, as the system reads it.
        for (const bool relative : {false, true})
            QTest::addRow("a link to a link to the player's own file, %s", relative ? "relative" : "absolute")
                << Setup([relative](const fs::path& file, const fs::path& home, auto&) {
                       const fs::path middle = home / "middle.conf";
                       return writeFile(home / "dotfiles.conf", "[General]\n")
                           && linkTo(middle, home / "dotfiles.conf")
                           && linkTo(file, relative ? middle.lexically_relative(file.parent_path()) : middle);
                   })
                << true;
        QTest::newRow("a link to nothing") << Setup([](const fs::path& file, const fs::path& home, auto&) {
            return linkTo(file, home / "missing.conf");
        }) << true;
        QTest::newRow("a pipe") << Setup([](const fs::path& file, auto&, auto&) {
            return ::mkfifo(file.c_str(), 0600) == 0;
        }) << false;
        QTest::newRow("a folder") << Setup([](const fs::path& file, auto&, auto&) {
            return fs::create_directory(file);
        }) << false;
        // The settings reader drops every key of such a file without a word.
        QTest::newRow("a file with a NUL byte") << Setup([](const fs::path& file, auto&, auto&) {
            return writeFile(file, QByteArray("[General]\nMusicEnabled=false\n") + '\0');
        }) << false;
        QTest::newRow("a file far too large") << Setup([](const fs::path& file, auto&, auto&) {
            return writeFile(file, "[General]\n" + QByteArray(PreferencesFileGuard::sizeLimit, ';'));
        }) << false;
        QTest::newRow("a link to the player's own file with a NUL byte")
            << Setup([](const fs::path& file, const fs::path& home, auto&) {
                   return writeFile(home / "dotfiles.conf", QByteArray("[General]\n\0", 11))
                       && linkTo(file, home / "dotfiles.conf");
               })
            << true;
        if (::geteuid() == 0)
            QTest::newRow("a link to another user's file in the home")
                << Setup([](const fs::path& file, const fs::path& home, auto&) {
                       return writeFile(home / "theirs.conf", "[General]\n")
                           && ::chown((home / "theirs.conf").c_str(), 65534, 65534) == 0
                           && linkTo(file, home / "theirs.conf");
                   })
                << true;
        else
            QTest::newRow("a file that cannot be read") << Setup([](const fs::path& file, auto&, auto&) {
                return writeFile(file, "[General]\n") && ::chmod(file.c_str(), 0) == 0;
            }) << false;
    }
    void anythingElseIsMovedAsideUntouched()
    {
        QFETCH(Setup, setup);
        QFETCH(bool, isLink);
        QTemporaryDir home, outside;
        const fs::path file = fs::path(home.path().toStdString()) / ".config/Quorvane/Quorvane.conf";
        QVERIFY(QDir().mkpath(QString::fromStdString(file.parent_path().string())));
        QVERIFY(setup(file, home.path().toStdString(), outside.path().toStdString()));
        const fs::file_status before = fs::symlink_status(file);
        const fs::path target = isLink ? fs::read_symlink(file) : fs::path();
        const fs::file_type targetType = isLink ? fs::symlink_status(target).type() : fs::file_type::none;

        const auto outcome = PreferencesFileGuard::check(file, fs::path(home.path().toStdString()));
        QVERIFY(outcome.keptAside);
        QVERIFY(!outcome.untouched);
        QCOMPARE(outcome.keptAside->parent_path(), file.parent_path());
        QVERIFY(outcome.keptAside->filename().string().starts_with("Quorvane.conf.corrupt-"));
        // The entry itself moved, a link as a link, and what it led to is as it was.
        QVERIFY(!fs::exists(fs::symlink_status(file)));
        QCOMPARE(fs::symlink_status(*outcome.keptAside).type(), before.type());
        if (isLink) {
            QCOMPARE(fs::read_symlink(*outcome.keptAside), target);
            QCOMPARE(fs::symlink_status(target).type(), targetType);
        }
    }

    // A pipe that cannot be moved (its corrupt name is taken by a folder, which
    // refuses even root) stays where it is, and the caller is told so.
    void aFileThatCannotBeMovedIsReportedUntouched()
    {
        QTemporaryDir home;
        const fs::path file = fs::path(home.path().toStdString()) / "Quorvane.conf";
        QVERIFY(::mkfifo(file.c_str(), 0600) == 0);
        const ManualClock clock(Clock::TimePoint(std::chrono::seconds(1'800'000'000)));
        const fs::path aside = file.parent_path() / ProgressFile::corruptFileName("Quorvane.conf", clock.now());
        QVERIFY(fs::create_directory(aside));
        QVERIFY(writeFile(aside / "inside", "kept"));

        const auto outcome = PreferencesFileGuard::check(file, fs::path(home.path().toStdString()), clock);
        QVERIFY(!outcome.keptAside);
        QCOMPARE(outcome.untouched, std::optional<fs::path>(file));
        QVERIFY(fs::is_fifo(fs::symlink_status(file)));
        QVERIFY(fs::exists(aside / "inside"));
    }

    // With no home known no link is trusted, even to a regular file; nor
    // with the root folder as home, inside which every file lies, nor with a
    // home that is another user's folder. Each home is given the folder
    // holding the link and the file it leads to.
    void withoutAHomeNoLinkStays_data()
    {
        using Home = std::function<std::optional<fs::path>(const fs::path& folder)>;
        QTest::addColumn<Home>("home");
        QTest::newRow("none") << Home([](auto&) { return std::optional<fs::path>(); });
        QTest::newRow("the root folder") << Home([](auto&) { return std::optional<fs::path>("/"); });
        if (::geteuid() == 0)
            QTest::newRow("another user's folder") << Home([](const fs::path& folder) {
                return ::chown(folder.c_str(), 65534, 65534) == 0 ? std::optional<fs::path>(folder) : std::nullopt;
            });
    }
    void withoutAHomeNoLinkStays()
    {
        using Home = std::function<std::optional<fs::path>(const fs::path& folder)>;
        QFETCH(Home, home);
        QTemporaryDir folder;
        const fs::path file = fs::path(folder.path().toStdString()) / "Quorvane.conf";
        QVERIFY(writeFile(fs::path(folder.path().toStdString()) / "real.conf", "[General]\n"));
        QVERIFY(linkTo(file, fs::path(folder.path().toStdString()) / "real.conf"));
        QVERIFY(PreferencesFileGuard::check(file, home(folder.path().toStdString())).keptAside);
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::PreferencesFileGuardTest)
#include "PreferencesFileGuardTest.moc"
