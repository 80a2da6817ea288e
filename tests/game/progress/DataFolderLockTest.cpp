// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/DataFolderLock.h"

#include "game/progress/ProgressFile.h"
#include "game/progress/ProgressTestSupport.h"
#include "game/progress/ScratchFileSystem.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>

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

// A read-only folder is held through a lock file an earlier run left there;
// without one nothing can be held, and the failure says where and why. The
// lock is tried by a child that cannot write the folder: one without root's
// rights, since root writes anywhere.
TEST(DataFolderLockTest, AReadOnlyFolderIsHeldThroughItsExistingLockFile)
{
    struct Case {
        const char* name;
        bool lockFileLeft;
        State expected;
    };
    for (const Case& readOnlyCase : {Case{"lock file left", true, State::held},
                                     Case{"no lock file", false, State::unavailable}}) {
        SCOPED_TRACE(readOnlyCase.name);
        TemporaryFolder home;
        const std::filesystem::path folder = home / "Quorvane";
        std::filesystem::create_directory(folder);
        if (readOnlyCase.lockFileLeft)
            (void)DataFolderLock(folder);
        ::chmod(home.path().c_str(), 0755);
        ::chmod(folder.c_str(), 0555);

        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::geteuid() == 0 && ::setuid(65534) != 0) // nobody
                ::_exit(1);
            const DataFolderLock lock(folder);
            const char reply[3] = {char(lock.state()),
                                   char(lock.failure().starts_with("cannot open " + (folder / "running.lock").string() + ": ")),
                                   char(lock.isFolderReadOnly())};
            ::_exit(::write(channel[1], reply, 3) == 3 ? 0 : 1);
        }
        ::close(channel[1]);
        char reply[3] = {-1, 0, 0};
        EXPECT_EQ(::read(channel[0], reply, 3), 3);
        ::close(channel[0]);
        ::waitpid(child, nullptr, 0);
        ::chmod(folder.c_str(), 0755);

        EXPECT_EQ(State(reply[0]), readOnlyCase.expected);
        EXPECT_EQ(bool(reply[1]), readOnlyCase.expected == State::unavailable) << "the failure names the lock file";
        // No copy can save there, so none needs warning of another.
        EXPECT_EQ(bool(reply[2]), readOnlyCase.expected == State::unavailable);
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
