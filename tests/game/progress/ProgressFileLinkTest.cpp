// SPDX-License-Identifier: GPL-3.0-or-later
// A progress file that is a symbolic link, in a temporary home: which links
// the game reads and writes through (the link stays), and which it keeps
// aside untouched, with nothing they lead to touched.
#include "game/progress/ProgressFile.h"

#include "game/progress/DataFolderLock.h"
#include "game/progress/ProgressTestSupport.h"
#include "game/progress/ScratchFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::CapturedLines;
using testing::TemporaryFolder;

// 2025-01-12 06:30:12 UTC.
const Clock::TimePoint noon = Clock::TimePoint(1736663412s);

// A player's home, its data folder inside it as by default, and a folder
// outside it; HOME names the home while the test runs.
class ProgressFileLinkTest : public ::testing::Test {
protected:
    ProgressFileLinkTest() { fs::create_directories(data); }

    ProgressFile makeFile()
    {
        return ProgressFile("progress.json", data, {"TestStore", "Failed to load", "Failed to save"}, clock);
    }
    fs::path file() const { return data / "progress.json"; }
    static std::vector<std::string> namesIn(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }

    TemporaryFolder home, outside;
    const fs::path data = home / ".local/share/Quorvane";
    testing::ScopedEnvironmentVariable homeVariable{"HOME", home.path().string()};
    ManualClock clock{noon};
    CapturedLines captured;
};

// The link as the player makes it, given its place and the synced file it
// is to lead to.
using MakeLink = std::function<void(const fs::path& link, const fs::path& target)>;

TEST_F(ProgressFileLinkTest, ALinkToThePlayersOwnFileInTheirHomeIsReadAndWrittenThroughAndStays)
{
    const struct {
        const char* kind;
        MakeLink make;
    } cases[] = {
        {"absolute", [](const fs::path& link, const fs::path& target) { fs::create_symlink(target, link); }},
        {"relative to the link's folder",
         [](const fs::path& link, const fs::path& target) {
             fs::create_symlink(fs::relative(target, link.parent_path()), link);
         }},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.kind);
        const fs::path sync = home / entry.kind;
        fs::create_directory(sync);
        const fs::path target = sync / "progress.json";
        testing::writeText(target, "synced progress");
        entry.make(file(), target);
        const fs::path named = fs::read_symlink(file());
        ProgressFile progress = makeFile();

        std::string read;
        EXPECT_TRUE(progress.load([&](std::string_view text) { read = text; }));
        EXPECT_EQ(read, "synced progress");
        EXPECT_TRUE(progress.save([] { return std::string("new progress"); }));
        EXPECT_FALSE(progress.hasUnsavedChanges());

        // The synced file has the new progress, the link still leads to it,
        // and no temporary file is left on either side.
        EXPECT_EQ(testing::readText(target), "new progress");
        ASSERT_TRUE(fs::is_symlink(file()));
        EXPECT_EQ(fs::read_symlink(file()), named);
        EXPECT_EQ(namesIn(data), std::vector<std::string>{"progress.json"});
        EXPECT_EQ(namesIn(sync), std::vector<std::string>{"progress.json"});

        // A reset empties the synced file rather than cutting the link.
        progress.remove([] { return std::string("[]"); });
        EXPECT_TRUE(fs::is_symlink(file()));
        EXPECT_EQ(testing::readText(target), "[]");
        EXPECT_FALSE(progress.keptAsideFile());
        EXPECT_TRUE(captured.lines().empty()) << captured.lines().front();
        fs::remove(file());
    }
}

// Found at the start, or made while the game runs: the link is moved aside
// as a link, what it leads to stays as it was, and the save writes a file.
TEST_F(ProgressFileLinkTest, AnyOtherLinkIsKeptAsideUntouchedAndNeverWrittenThrough)
{
    // The link's place, the home and the outside folder give what it leads to.
    using Make = std::function<fs::path(const fs::path& home, const fs::path& outside)>;
    struct Case {
        const char* kind;
        Make target;
    };
    std::vector<Case> cases = {
        {"out of the home",
         [](const fs::path&, const fs::path& outside) {
             testing::writeText(outside / "progress.json", "someone's");
             return outside / "progress.json";
         }},
        {"to nothing", [](const fs::path& home, const fs::path&) { return home / "Sync" / "missing.json"; }},
        {"to a folder",
         [](const fs::path& home, const fs::path&) {
             fs::create_directories(home / "Sync" / "folder");
             return home / "Sync" / "folder";
         }},
        // Another link on the way, even one to the player's own file.
        {"to a link",
         [](const fs::path& home, const fs::path&) {
             testing::writeText(home / "Sync" / "progress.json", "synced");
             fs::create_symlink(home / "Sync" / "progress.json", home / "middle.json");
             return home / "middle.json";
         }},
    };
    if (::geteuid() == 0)
        cases.push_back({"to another user's file in the home", [](const fs::path& home, const fs::path&) {
                             testing::writeText(home / "Sync" / "theirs.json", "theirs");
                             EXPECT_EQ(::chown((home / "Sync" / "theirs.json").c_str(), 65534, 65534), 0);
                             return home / "Sync" / "theirs.json";
                         }});
    // The link names what it leads to as the player wrote it: a relative
    // name counts from the link's own folder, not from where the game runs.
    const struct {
        const char* form;
        bool relative;
    } forms[] = {{"absolute", false}, {"relative", true}};
    for (const auto& entry : cases)
        for (const auto& form : forms) {
            SCOPED_TRACE(std::string(entry.kind) + ", " + form.form);
            TemporaryFolder caseHome, caseOutside;
            testing::ScopedEnvironmentVariable caseHomeVariable("HOME", caseHome.path().string());
            fs::create_directories(caseHome / "Sync");
            const fs::path target = entry.target(caseHome.path(), caseOutside.path());
            // Lexically: resolving would skip a link on the way.
            const fs::path named = form.relative ? target.lexically_relative(data) : target;
            ASSERT_EQ(named.is_relative(), form.relative);
            const auto targetType = fs::symlink_status(target).type();
            const std::string targetText = fs::is_regular_file(target) ? testing::readText(target) : "";
            const auto keptAsLinkTo = [&](const fs::path& kept) {
                return fs::is_symlink(kept) && fs::read_symlink(kept) == named;
            };
            const auto unchanged = [&] {
                EXPECT_EQ(fs::symlink_status(target).type(), targetType);
                if (targetType == fs::file_type::regular)
                    EXPECT_EQ(testing::readText(target), targetText);
            };
            const fs::path keptFirst = data / "progress.json.corrupt-20250112T063012Z";
            const fs::path keptSecond = data / "progress.json.corrupt-20250112T063012Z-2";
            ProgressFile progress = makeFile();
            captured.clear();

            // At the start.
            fs::create_symlink(named, file());
            bool decoded = false;
            EXPECT_FALSE(progress.load([&](std::string_view) { decoded = true; }));
            EXPECT_FALSE(decoded);
            EXPECT_EQ(progress.keptAsideFile(), keptFirst);
            EXPECT_TRUE(keptAsLinkTo(keptFirst));
            EXPECT_EQ(captured.lines(),
                      (std::vector<std::string>{"TestStore: Failed to load (" + file().string()
                                                    + " is a link, and not one to a regular file of the player's own "
                                                      "inside their home).",
                                                "TestStore: Kept the unreadable file as " + keptFirst.string() + "."}));
            EXPECT_TRUE(progress.save([] { return std::string("new"); }));
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
            EXPECT_EQ(testing::readText(file()), "new");
            unchanged();

            // Made while the game runs.
            fs::remove(file());
            fs::create_symlink(named, file());
            EXPECT_TRUE(progress.save([] { return std::string("newer"); }));
            EXPECT_EQ(progress.keptAsideFile(), keptSecond);
            EXPECT_TRUE(keptAsLinkTo(keptSecond));
            EXPECT_EQ(testing::readText(file()), "newer");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
            unchanged();
            for (const fs::path& left : {file(), keptFirst, keptSecond})
                fs::remove(left);
        }
}

// A link put in the file's place while the game runs, after the load read a
// file of its own: whatever it leads to (a file out of the home, another
// copy's synced file in a folder that copy holds, or a file no one holds)
// was never read, so the save keeps the link aside, says so, and writes a
// file here; what the link leads to keeps its content.
TEST_F(ProgressFileLinkTest, ALinkMadeWhileTheGameRunsIsKeptAsideToldAndNeverWrittenThrough)
{
    const struct {
        const char* kind;
        fs::path target;
        bool heldByAnotherCopy;
    } cases[] = {
        {"out of the home", outside / "progress.json", false},
        {"into a folder another copy holds", home / "Sync" / "p.json", true},
        {"into a folder of the home no copy holds", home / "Notes" / "p.json", false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.kind);
        fs::create_directories(entry.target.parent_path());
        testing::writeText(entry.target, "the other copy's progress");
        std::optional<DataFolderLock> otherCopy;
        if (entry.heldByAnotherCopy) {
            otherCopy.emplace(entry.target.parent_path());
            ASSERT_EQ(otherCopy->state(), DataFolderLock::State::held);
        }
        testing::writeText(file(), "mine");
        ProgressFile progress = makeFile();
        ASSERT_TRUE(progress.load([](std::string_view) {}));

        fs::remove(file());
        fs::create_symlink(entry.target, file());
        EXPECT_TRUE(progress.save([] { return std::string("this copy's progress"); }));

        EXPECT_EQ(testing::readText(entry.target), "the other copy's progress");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
        EXPECT_EQ(testing::readText(file()), "this copy's progress");
        ASSERT_TRUE(progress.linkKeptAsideWhileRunning());
        EXPECT_TRUE(fs::is_symlink(*progress.linkKeptAsideWhileRunning()));
        EXPECT_EQ(fs::read_symlink(*progress.linkKeptAsideWhileRunning()), entry.target);
        fs::remove(*progress.linkKeptAsideWhileRunning());
        fs::remove(file());
    }
}

// With no home known no link is trusted, even one to a file beside the data:
// nor with the root folder as home, inside which every file lies, nor with a
// home that is not a folder of the player's own.
TEST_F(ProgressFileLinkTest, WithoutAHomeNoLinkIsFollowed)
{
    testing::writeText(home / "progress.json", "mine");
    std::vector<std::optional<std::string>> homes = {std::nullopt, "", "/", "//", "relative/home"};
    // Another user's folder, holding a file of the player's.
    TemporaryFolder theirs;
    testing::writeText(theirs / "progress.json", "mine");
    if (::geteuid() == 0 && ::chown(theirs.path().c_str(), 65534, 65534) == 0)
        homes.push_back(theirs.path().string());
    for (const auto& noHome : homes) {
        SCOPED_TRACE(noHome.value_or("unset"));
        testing::ScopedEnvironmentVariable homeVariable("HOME", noHome);
        const fs::path mine = noHome == theirs.path().string() ? theirs / "progress.json" : home / "progress.json";
        fs::create_symlink(mine, file());
        ProgressFile progress = makeFile();

        EXPECT_FALSE(progress.load([](std::string_view) {}));
        ASSERT_TRUE(progress.keptAsideFile());
        EXPECT_TRUE(fs::is_symlink(*progress.keptAsideFile()));
        EXPECT_EQ(testing::readText(mine), "mine");
        fs::remove(*progress.keptAsideFile());
    }
}

// The synced folder is a file system of its own here: a temporary file made
// anywhere but beside the synced file could not be renamed over it. A full
// disk there fails the save, keeps the synced file and the link, and says
// where the player can look.
TEST_F(ProgressFileLinkTest, ASaveThroughALinkIsAtomicInTheFolderOfTheFileItLeadsTo)
{
    const fs::path sync = home / "Sync";
    fs::create_directory(sync);
    testing::ScratchFileSystem disk(sync, 64 * 1024);
    if (!disk.unavailable().empty())
        GTEST_SKIP() << "This machine cannot give the test a folder of its own: " << disk.unavailable();
    testing::writeText(sync / "progress.json", "old");
    fs::create_symlink(sync / "progress.json", file());
    ProgressFile progress = makeFile();
    ASSERT_TRUE(progress.load([](std::string_view) {}));

    EXPECT_TRUE(progress.save([] { return std::string("saved"); }));
    EXPECT_EQ(testing::readText(sync / "progress.json"), "saved");

    ASSERT_TRUE(disk.fill());
    EXPECT_FALSE(progress.save([] { return std::string(1000, 'n'); }));
    ASSERT_TRUE(progress.lastSaveFailure());
    EXPECT_EQ(progress.lastSaveFailure()->reason, SaveFailure::Reason::noSpace)
        << progress.lastSaveFailure()->description;
    EXPECT_EQ(progress.lastSaveFailure()->path, sync);
    EXPECT_TRUE(captured.lines().back().starts_with("TestStore: Failed to save (")) << captured.lines().back();
    EXPECT_EQ(testing::readText(sync / "progress.json"), "saved");
    EXPECT_TRUE(fs::is_symlink(file()));
    ASSERT_TRUE(disk.release());
    EXPECT_EQ(namesIn(sync), std::vector<std::string>{"progress.json"});

    EXPECT_TRUE(progress.save([] { return std::string("caught up"); }));
    EXPECT_EQ(testing::readText(sync / "progress.json"), "caught up");
    EXPECT_TRUE(fs::is_symlink(file()));
}

} // namespace
} // namespace quorvane
