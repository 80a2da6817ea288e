// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/DataFolderLock.h"

#include "game/progress/ProgressFile.h"
#include "game/progress/ProgressTestSupport.h"
#include "game/progress/ScratchFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>
#include <vector>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvane {
namespace {

using State = DataFolderLock::State;
using testing::TemporaryFolder;

// Another copy of the game: a child process that tries the lock, tells the
// test what it got and then waits, holding whatever it got, until killed.
class LockingChild {
public:
    explicit LockingChild(const std::filesystem::path& folder)
    {
        int channel[2];
        if (::pipe(channel) != 0)
            throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ < 0)
            throw std::runtime_error("no fork");
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive a failed test
            const DataFolderLock lock(folder);
            const char reply = char(lock.state());
            if (::write(channel[1], &reply, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(channel[1]);
        char reply = 0;
        if (::read(channel[0], &reply, 1) == 1)
            state_ = State(reply);
        ::close(channel[0]);
    }
    ~LockingChild() { kill(); }
    LockingChild(const LockingChild&) = delete;
    LockingChild& operator=(const LockingChild&) = delete;

    // What the child got; nothing when it died before saying.
    std::optional<State> state() const { return state_; }

    // SIGKILL: the child has no chance to release anything itself.
    void kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::optional<State> state_;
};

TEST(DataFolderLockTest, AnotherProcessHoldsTheFolderUntilItIsKilled)
{
    TemporaryFolder folder;
    LockingChild first(folder.path());
    ASSERT_EQ(first.state(), State::held);
    EXPECT_EQ(DataFolderLock(folder.path()).state(), State::heldElsewhere);

    // Its lock file stays behind; the kernel dropped the lock itself.
    first.kill();
    ASSERT_TRUE(std::filesystem::exists(folder / DataFolderLock::fileName));
    const DataFolderLock takenOver(folder.path());
    EXPECT_EQ(takenOver.state(), State::held);
    EXPECT_EQ(takenOver.failure(), "");

    LockingChild late(folder.path());
    EXPECT_EQ(late.state(), State::heldElsewhere);
    EXPECT_EQ(std::filesystem::file_size(folder / DataFolderLock::fileName), 0u);
}

TEST(DataFolderLockTest, HeldUntilDestroyedEvenAgainstThisProcess)
{
    TemporaryFolder folder;
    {
        const DataFolderLock first(folder.path());
        ASSERT_EQ(first.state(), State::held);
        EXPECT_EQ(DataFolderLock(folder.path()).state(), State::heldElsewhere);
    }
    EXPECT_EQ(DataFolderLock(folder.path()).state(), State::held);
}

// The holder keeps the folder whatever becomes of the lock file's name while
// it runs: a cleaning tool deleting it, a new file or a folder put in its
// place. A copy refused touches nothing; once the holder ends, the folder is
// free again.
TEST(DataFolderLockTest, TheFolderStaysHeldWhateverBecomesOfTheLockFilesName)
{
    using Change = std::function<void(const std::filesystem::path&)>;
    const struct {
        const char* name;
        Change change;
    } cases[] = {
        {"deleted", [](const std::filesystem::path& path) { std::filesystem::remove(path); }},
        {"replaced by a new file",
         [](const std::filesystem::path& path) {
             std::filesystem::remove(path);
             testing::writeText(path, "");
         }},
        {"replaced by a folder",
         [](const std::filesystem::path& path) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        TemporaryFolder folder;
        LockingChild first(folder.path());
        ASSERT_EQ(first.state(), State::held);
        entry.change(folder / DataFolderLock::fileName);
        const std::vector<std::string> names = folder.fileNames();

        LockingChild second(folder.path());
        EXPECT_EQ(second.state(), State::heldElsewhere);
        EXPECT_EQ(folder.fileNames(), names);

        second.kill();
        first.kill();
        EXPECT_EQ(DataFolderLock(folder.path()).state(), State::held);
    }
}

// The folder is known by its device and inode, not its name. Deleted or
// renamed while held, the folder at its path is made and held afresh, where
// the next start looks, and the renamed one is let go; when another copy
// took the path first, a renamed folder is followed to its new path, even
// once that copy ended, and a deleted one is nowhere.
TEST(DataFolderLockTest, TheHeldFolderStaysAtItsPathUnlessAnotherCopyTookIt)
{
    namespace fs = std::filesystem;
    enum class Fate { kept, renamed, deleted, renamedAndTakenByAnother, deletedAndTakenByAnother };
    const struct {
        const char* name;
        Fate fate;
    } cases[] = {
        {"kept", Fate::kept},
        {"renamed", Fate::renamed},
        {"deleted", Fate::deleted},
        {"renamed, and a new one held by another copy", Fate::renamedAndTakenByAnother},
        {"deleted, and a new one held by another copy", Fate::deletedAndTakenByAnother},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        TemporaryFolder home;
        const fs::path folder = home / "Quorvane";
        const fs::path moved = home / "Quorvane-moved";
        fs::create_directory(folder);
        DataFolderLock lock(folder);
        ASSERT_EQ(lock.state(), State::held);
        std::optional<LockingChild> other;
        switch (entry.fate) {
        case Fate::kept:
            break;
        case Fate::renamed:
            fs::rename(folder, moved);
            break;
        case Fate::deleted:
            fs::remove_all(folder);
            break;
        case Fate::renamedAndTakenByAnother:
        case Fate::deletedAndTakenByAnother:
            if (entry.fate == Fate::renamedAndTakenByAnother)
                fs::rename(folder, moved);
            else
                fs::remove_all(folder);
            fs::create_directory(folder);
            other.emplace(folder);
            ASSERT_EQ(other->state(), State::held);
            break;
        }

        const std::optional<fs::path> now = lock.currentFolder();
        switch (entry.fate) {
        case Fate::kept:
            EXPECT_EQ(now, folder);
            EXPECT_EQ(lock.renewals(), 0);
            EXPECT_EQ(LockingChild(folder).state(), State::heldElsewhere);
            break;
        case Fate::renamed:
        case Fate::deleted:
            EXPECT_EQ(now, folder);
            EXPECT_EQ(lock.renewals(), 1);
            EXPECT_EQ(LockingChild(folder).state(), State::heldElsewhere);
            if (entry.fate == Fate::renamed)
                EXPECT_EQ(LockingChild(moved).state(), State::held);
            break;
        case Fate::renamedAndTakenByAnother:
            EXPECT_EQ(now, moved);
            EXPECT_EQ(lock.renewals(), 0);
            EXPECT_EQ(LockingChild(moved).state(), State::heldElsewhere);
            // The other copy's folder keeps its progress once that copy ends.
            other->kill();
            EXPECT_EQ(lock.currentFolder(), moved);
            EXPECT_EQ(lock.renewals(), 0);
            break;
        case Fate::deletedAndTakenByAnother:
            EXPECT_EQ(now, std::nullopt);
            break;
        }
    }
}

// Whether a lock that cannot be had there matters is judged by the folder,
// not by the lock file. A read-only folder is held through a lock file an
// earlier run left there; without one, or with one this user may not open,
// nothing can be held, and no copy can save there either. In a folder that
// takes new files, a lock file this user may not open goes aside and the
// folder is held. The lock is tried by a child without root's rights, which
// open any file: as nobody, in folders that user owns or may not write.
TEST(DataFolderLockTest, WhatALockFileThatCannotBeHadMeansIsJudgedByTheFolder)
{
    enum class LockFile { none, left, unopenable };
    struct Case {
        const char* name;
        bool folderWritable;
        LockFile lockFile;
        State expected;
    };
    for (const Case& folderCase : {
             Case{"read-only folder, lock file left", false, LockFile::left, State::held},
             Case{"read-only folder, no lock file", false, LockFile::none, State::unavailable},
             Case{"read-only folder, a lock file that cannot be opened", false, LockFile::unopenable,
                  State::unavailable},
             Case{"writable folder, a lock file that cannot be opened", true, LockFile::unopenable, State::held},
         }) {
        SCOPED_TRACE(folderCase.name);
        TemporaryFolder home;
        const std::filesystem::path folder = home / "Quorvane";
        const std::filesystem::path lockPath = folder / DataFolderLock::fileName;
        std::filesystem::create_directory(folder);
        if (folderCase.lockFile != LockFile::none)
            (void)DataFolderLock(folder);
        ::chmod(home.path().c_str(), 0755);
        if (folderCase.lockFile == LockFile::unopenable)
            ::chmod(lockPath.c_str(), 0);
        // The player's own folder and lock file.
        if (folderCase.folderWritable && ::geteuid() == 0) {
            ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
            ASSERT_EQ(::chown(lockPath.c_str(), 65534, 65534), 0);
        }
        ::chmod(folder.c_str(), folderCase.folderWritable ? 0755 : 0555);

        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::geteuid() == 0 && ::setuid(65534) != 0) // nobody
                ::_exit(1);
            const DataFolderLock lock(folder);
            const char reply[4] = {char(lock.state()),
                                   char(lock.failure().starts_with("cannot open " + lockPath.string() + ": ")),
                                   char(lock.isFolderReadOnly()), char(lock.keptAsideFile().has_value())};
            ::_exit(::write(channel[1], reply, 4) == 4 ? 0 : 1);
        }
        ::close(channel[1]);
        char reply[4] = {-1, 0, 0, 0};
        EXPECT_EQ(::read(channel[0], reply, 4), 4);
        ::close(channel[0]);
        ::waitpid(child, nullptr, 0);
        ::chmod(folder.c_str(), 0755);

        EXPECT_EQ(State(reply[0]), folderCase.expected);
        EXPECT_EQ(bool(reply[1]), folderCase.expected == State::unavailable) << "the failure names the lock file";
        // No copy can save there, so none needs warning of another.
        EXPECT_EQ(bool(reply[2]), folderCase.expected == State::unavailable);
        EXPECT_EQ(bool(reply[3]), folderCase.folderWritable);
        // The player's file kept as it was, beside a new lock file.
        if (folderCase.folderWritable) {
            std::vector<std::filesystem::path> entries(std::filesystem::directory_iterator(folder), {});
            std::ranges::sort(entries);
            ASSERT_EQ(entries.size(), 2u);
            EXPECT_EQ(entries[0], lockPath);
            EXPECT_TRUE(entries[1].filename().string().starts_with("running.lock.corrupt-")) << entries[1];
            EXPECT_EQ(std::filesystem::status(entries[1]).permissions(), std::filesystem::perms::none);
        }
    }
}

// Whatever stands in the lock file's place must not let the game run
// unprotected: it goes aside, under the name a damaged progress file gets,
// and the lock is taken on a new file, which then keeps a second copy out.
TEST(DataFolderLockTest, WhatIsNotAFileInTheLockFilesPlaceIsKeptAsideAndTheFolderHeld)
{
    using Make = std::function<void(const std::filesystem::path&)>;
    const struct {
        const char* kind;
        Make make;
    } cases[] = {
        {"folder", [](const std::filesystem::path& path) { std::filesystem::create_directories(path / "inside"); }},
        {"named pipe", [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"link", [](const std::filesystem::path& path) {
             testing::writeText(path.parent_path() / "elsewhere", "not ours");
             std::filesystem::create_symlink(path.parent_path() / "elsewhere", path);
         }},
    };
    const ManualClock clock{Clock::TimePoint(std::chrono::seconds(1736663412))};
    const std::string keptName = ProgressFile::corruptFileName(DataFolderLock::fileName, clock.now());
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.kind);
        TemporaryFolder folder;
        const std::filesystem::path lockPath = folder / DataFolderLock::fileName;
        entry.make(lockPath);
        const auto keptType = std::filesystem::symlink_status(lockPath).type();

        const DataFolderLock lock(folder.path(), clock);
        EXPECT_EQ(lock.state(), State::held) << lock.failure();
        EXPECT_EQ(lock.keptAsideFile(), folder / keptName);
        EXPECT_EQ(std::filesystem::symlink_status(folder / keptName).type(), keptType);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(lockPath)));
        LockingChild second(folder.path());
        EXPECT_EQ(second.state(), State::heldElsewhere);
    }
}

// Where no lock can be had, the lock says so and why, for any user, and
// whether only the folder's refusal of writes is to blame.
TEST(DataFolderLockTest, NoLockWithoutAFolderOrWhereTheBlockingEntryCannotBeMoved)
{
    TemporaryFolder home;
    const DataFolderLock missing(home / "no such folder");
    EXPECT_EQ(missing.state(), State::unavailable);
    EXPECT_TRUE(missing.failure().starts_with("cannot open " + (home / "no such folder" / "running.lock").string() + ": "))
        << missing.failure();
    EXPECT_FALSE(missing.isFolderReadOnly());

    // A mount point cannot be moved, whatever the rights.
    const std::filesystem::path folder = home / "Quorvane";
    std::filesystem::create_directories(folder / DataFolderLock::fileName);
    testing::ScratchFileSystem disk(folder, 64 * 1024);
    if (!disk.unavailable().empty())
        GTEST_SKIP() << "This machine cannot give the test a folder of its own: " << disk.unavailable();
    std::filesystem::create_directory(folder / DataFolderLock::fileName);
    {
        testing::ScratchFileSystem inPlace(folder / DataFolderLock::fileName, 64 * 1024);
        ASSERT_EQ(inPlace.unavailable(), "");
        const DataFolderLock busy(folder);
        EXPECT_EQ(busy.state(), State::unavailable);
        EXPECT_TRUE(busy.failure().starts_with("cannot move " + (folder / "running.lock").string() + " aside"))
            << busy.failure();
        EXPECT_FALSE(busy.isFolderReadOnly());
    }
    ASSERT_TRUE(disk.setReadOnly(true));
    const DataFolderLock stuck(folder);
    EXPECT_EQ(stuck.state(), State::unavailable);
    EXPECT_TRUE(stuck.isFolderReadOnly()) << stuck.failure();
    EXPECT_FALSE(stuck.keptAsideFile());
    EXPECT_TRUE(std::filesystem::is_directory(folder / DataFolderLock::fileName));
}

} // namespace
} // namespace quorvane
