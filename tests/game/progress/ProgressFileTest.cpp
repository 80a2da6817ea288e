// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/ProgressFile.h"

#include "game/progress/ProgressTestSupport.h"
#include "game/progress/ScratchFileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace quorvane {
namespace {

using namespace std::chrono_literals;
using testing::CapturedLines;
using testing::ScopedFileSizeLimit;
using testing::TemporaryFolder;

// 2025-01-12 06:30:12 UTC.
const Clock::TimePoint noon = Clock::TimePoint(1736663412s);

// Each test gets a fresh folder, a clock fixed at one moment and a capture of the output lines.
// Messages and file names can therefore be compared word for word, and a test that expects silence
// checks that no line was captured.
class ProgressFileTest : public ::testing::Test {
protected:
    // Passing nothing as the folder leaves the choice to the data folder the environment names;
    // the tests otherwise pass a folder inside the temporary one.
    ProgressFile makeFile(std::optional<std::filesystem::path> folder)
    {
        return ProgressFile("progress.json", std::move(folder), {"TestStore", "Failed to load", "Failed to save"},
                            clock);
    }

    TemporaryFolder folder;
    // The clock stands still, so every file kept aside in a test gets the same stamp,
    // 20250112T063012Z, and a second one in the same folder can only be told apart by its "-2".
    ManualClock clock{noon};
    CapturedLines captured;
};

TEST_F(ProgressFileTest, AMissingFileLoadsNothingSilently)
{
    ProgressFile file = makeFile(folder.path());
    // A false result alone would not show whether the decoder ran, since a decoder that throws
    // gives false too; the flag tells the two apart.
    bool decoded = false;

    EXPECT_FALSE(file.load([&](std::string_view) { decoded = true; }));
    EXPECT_FALSE(decoded);
    EXPECT_TRUE(captured.lines().empty());
}

TEST_F(ProgressFileTest, LoadingRemovesWhatKilledSavesLeftBehind)
{
    testing::writeText(folder / "progress.json", "kept");
    testing::writeText(folder / ".progress.json.tmp-Ab12Cd", "half a sa");
    // The leftover is dated an hour back, so that it counts as the remains of a save long over.
    // How a fresh temporary file is treated is not tested here.
    std::filesystem::last_write_time(folder / ".progress.json.tmp-Ab12Cd",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    ProgressFile file = makeFile(folder.path());

    EXPECT_TRUE(file.load([](std::string_view) {}));
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"progress.json"});
}

TEST_F(ProgressFileTest, AnUnreadableFileIsKeptAsideUnderATimestampedName)
{
    testing::writeText(folder / "progress.json", "first bad");
    ProgressFile file = makeFile(folder.path());
    // The decoder puts the text it was given into its error, so the captured line also proves
    // which content was read.
    auto rejectAll = [](std::string_view text) { throw std::runtime_error("bad: " + std::string(text)); };

    // This load moves the file away, which leaves the name free for the second bad file.
    EXPECT_FALSE(file.load(rejectAll));
    // A second failure within the same second must not overwrite the first kept file.
    testing::writeText(folder / "progress.json", "second bad");
    EXPECT_FALSE(file.load(rejectAll));

    EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"progress.json.corrupt-20250112T063012Z",
                                                            "progress.json.corrupt-20250112T063012Z-2"}));
    EXPECT_EQ(testing::readText(folder / "progress.json.corrupt-20250112T063012Z"), "first bad");
    EXPECT_EQ(testing::readText(folder / "progress.json.corrupt-20250112T063012Z-2"), "second bad");
    // The last one kept is where the player is sent to look.
    EXPECT_EQ(file.keptAsideFile(), folder / "progress.json.corrupt-20250112T063012Z-2");
    // Each failed load tells two lines, the reason and then the place of the kept file, so two
    // loads make four.
    ASSERT_EQ(captured.lines().size(), 4u);
    EXPECT_EQ(captured.lines()[0], "TestStore: Failed to load (bad: first bad).");
    EXPECT_EQ(captured.lines()[1],
              "TestStore: Kept the unreadable file as " + (folder / "progress.json.corrupt-20250112T063012Z").string()
                  + ".");
}

// A named pipe without a writer used to hang the load for ever.
TEST_F(ProgressFileTest, WhatIsNotAFileInItsPlaceIsKeptAsideAtOnceAndTheNextSaveWritesAFile)
{
    using Make = std::function<void(const std::filesystem::path&)>;
    const struct {
        const char* kind;
        // Puts the entry in place. A fatal assertion inside it leaves only the lambda, not the
        // test. The socket object is gone once the lambda returns, so that case relies on its
        // entry staying in the folder.
        Make make;
    } cases[] = {
        {"named pipe", [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"folder", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); }},
        {"socket", [](const std::filesystem::path& path) { testing::ListeningSocket kept(path); }},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.kind);
        // A folder for each case keeps the expected name the same: in a shared folder the unmoving
        // clock would give the second case a name ending in "-2".
        TemporaryFolder caseFolder;
        entry.make(caseFolder / "progress.json");
        ProgressFile file = makeFile(caseFolder.path());
        bool decoded = false;

        EXPECT_FALSE(file.load([&](std::string_view) { decoded = true; }));
        EXPECT_FALSE(decoded);
        EXPECT_EQ(file.keptAsideFile(), caseFolder / "progress.json.corrupt-20250112T063012Z");
        EXPECT_EQ(caseFolder.fileNames(), std::vector<std::string>{"progress.json.corrupt-20250112T063012Z"});
        EXPECT_TRUE(file.save([] { return std::string("new"); }));
        EXPECT_TRUE(std::filesystem::is_regular_file(caseFolder / "progress.json"));
    }
}

// The game never writes a file its next start would refuse as too large.
TEST_F(ProgressFileTest, ItsCapHoldsForReadingAndWriting)
{
    // The last argument is the cap in bytes. It is inclusive: 10 bytes are written and read back,
    // 11 are refused both ways.
    ProgressFile file("progress.json", folder.path(), {"TestStore", "Failed to load", "Failed to save"}, clock, 10);
    ASSERT_TRUE(file.save([] { return std::string(10, 'a'); }));

    EXPECT_FALSE(file.save([] { return std::string(11, 'b'); }));
    // The refused save leaves the earlier file whole rather than cutting the new text to fit.
    EXPECT_EQ(testing::readText(folder / "progress.json"), std::string(10, 'a'));
    ASSERT_TRUE(file.lastSaveFailure());
    EXPECT_EQ(file.lastSaveFailure()->reason, SaveFailure::Reason::other);
    EXPECT_EQ(captured.lines().back(),
              "TestStore: Failed to save (the file would take 11 bytes, more than the 10 the game reads back).");

    bool decoded = false;
    EXPECT_TRUE(file.load([&](std::string_view) { decoded = true; }));
    EXPECT_TRUE(decoded);
    // Written directly, because a save through the object would refuse these 11 bytes.
    testing::writeText(folder / "progress.json", std::string(11, 'c'));
    EXPECT_FALSE(file.load([](std::string_view) {}));
    EXPECT_EQ(file.keptAsideFile(), folder / "progress.json.corrupt-20250112T063012Z");
}

TEST_F(ProgressFileTest, AnUnreadableFileThatCannotBeMovedAsideIsNeverOverwritten)
{
    // A name the file system takes, and with the temporary file's affixes
    // too, but not with the kept-aside suffix: the move fails for any user,
    // the administrator included, while a save would succeed but for the refusal.
    const std::string longName = std::string(235, 'p') + ".json";
    // The name is 235 + 5 = 240 bytes long. A leading dot and a suffix like ".tmp-Ab12Cd" add 12,
    // giving 252, within the usual limit of 255; ".corrupt-20250112T063012Z" adds 25, giving 265,
    // which is over it.
    testing::writeText(folder / longName, "old progress");
    ProgressFile file(longName, folder.path(), {"TestStore", "Failed to load", "Failed to save"}, clock);

    EXPECT_FALSE(file.load([](std::string_view) { throw std::runtime_error("bad"); }));
    EXPECT_FALSE(file.save([] { return std::string("new"); }));
    // A second try shows that the refusal lasts: the first refused save does not use it up.
    EXPECT_FALSE(file.save([] { return std::string("newer"); }));

    EXPECT_EQ(testing::readText(folder / longName), "old progress");
    EXPECT_FALSE(file.keptAsideFile());
    EXPECT_TRUE(file.hasUnsavedChanges());
    // The load accounts for the first two lines, its reason and the failed move; the refused saves
    // account for the rest.
    ASSERT_EQ(captured.lines().size(), 4u);
    EXPECT_TRUE(captured.lines()[1].starts_with("TestStore: Failed to move the unreadable file aside (")) << captured.lines()[1];
    EXPECT_EQ(captured.lines()[2],
              "TestStore: Failed to save (the unreadable file could not be moved aside and is kept as it is).");

    // Deleting the file on purpose (a reset) lifts the block.
    EXPECT_TRUE(file.isBlockedByUnreadableFile());
    // The callback supplies the text of an empty state. A regular file is deleted outright, as the
    // check below shows, so that text does not end up on the disk here.
    file.remove([] { return std::string(); });
    EXPECT_FALSE(file.isBlockedByUnreadableFile());
    EXPECT_FALSE(std::filesystem::exists(folder / longName));
    EXPECT_TRUE(file.save([] { return std::string("after the reset"); }));
    EXPECT_EQ(testing::readText(folder / longName), "after the reset");
}

TEST_F(ProgressFileTest, AFailedSaveKeepsUnsavedChangesUntilASaveSucceeds)
{
    ProgressFile file = makeFile(folder.path());
    ASSERT_TRUE(file.save([] { return std::string("old"); }));
    EXPECT_FALSE(file.hasUnsavedChanges());

    {
        // The limit holds only inside this block. "old" fits within 16 bytes and the 1024 bytes do
        // not, so the write fails with "File too large", which is reported as the reason other and
        // not as noSpace.
        ScopedFileSizeLimit diskFull(16);
        EXPECT_FALSE(file.save([] { return std::string(1024, 'x'); }));
    }
    EXPECT_TRUE(file.hasUnsavedChanges());
    EXPECT_EQ(testing::readText(folder / "progress.json"), "old");
    // One line in all: the successful save before it told nothing.
    ASSERT_EQ(captured.lines().size(), 1u);
    EXPECT_TRUE(captured.lines()[0].starts_with("TestStore: Failed to save (")) << captured.lines()[0];
    EXPECT_TRUE(captured.lines()[0].ends_with(": File too large).")) << captured.lines()[0];
    ASSERT_TRUE(file.lastSaveFailure());
    EXPECT_EQ(file.lastSaveFailure()->reason, SaveFailure::Reason::other);

    EXPECT_TRUE(file.save([] { return std::string("new"); }));
    EXPECT_FALSE(file.hasUnsavedChanges());
    EXPECT_FALSE(file.lastSaveFailure());
}

// The folder on a file system of its own that fails writes as a player's
// disk would, then takes them again.
struct FailingFolderCase {
    // Also serves as the last part of the test's name, so it may hold only letters, digits and
    // underscores, as GoogleTest requires.
    const char* description;
    // Makes writes to the folder fail; mend undoes it. Both return false when the machine would
    // not do it, which fails the test at once instead of letting it check the wrong state.
    std::function<bool(testing::ScratchFileSystem&)> spoil;
    std::function<bool(testing::ScratchFileSystem&)> mend;
    SaveFailure::Reason reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const FailingFolderCase& c, std::ostream* os)
{
    *os << c.description;
}

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ProgressFileOnFailingFolderTest : public ProgressFileTest,
                                        public ::testing::WithParamInterface<FailingFolderCase> {};

TEST_P(ProgressFileOnFailingFolderTest, AFailedSaveSaysWhyKeepsTheOldFileAndTheNextSaveCatchesUp)
{
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directory(data);
    // Being local, the disk is destroyed before the fixture's temporary folder, which contains it.
    testing::ScratchFileSystem disk(data, 64 * 1024);
    if (!disk.unavailable().empty())
        GTEST_SKIP() << "This machine cannot give the test a folder of its own: " << disk.unavailable();
    ProgressFile file = makeFile(data);
    // Records every call of the observer in order; an empty entry stands for a save that
    // succeeded.
    std::vector<std::optional<SaveFailure>> told;
    file.setSaveObserver([&](const std::optional<SaveFailure>& failure) { told.push_back(failure); });
    ASSERT_TRUE(file.save([] { return std::string("old"); }));

    ASSERT_TRUE(GetParam().spoil(disk));
    EXPECT_FALSE(file.save([] { return std::string(1000, 'n'); }));

    ASSERT_TRUE(file.lastSaveFailure());
    EXPECT_EQ(file.lastSaveFailure()->reason, GetParam().reason) << file.lastSaveFailure()->description;
    // A failed write names the folder, not the file, unlike the refusal over an unreadable file,
    // which names the file itself.
    EXPECT_EQ(file.lastSaveFailure()->path, data);
    EXPECT_EQ(testing::readText(data / "progress.json"), "old");
    // One call for each save so far: the first success, then the failure.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], std::nullopt);
    EXPECT_EQ(told[1], file.lastSaveFailure());

    ASSERT_TRUE(GetParam().mend(disk));
    EXPECT_TRUE(file.save([] { return std::string("new"); }));
    EXPECT_FALSE(file.lastSaveFailure());
    EXPECT_EQ(told.size(), 3u);
    EXPECT_EQ(told.back(), std::nullopt);
    EXPECT_EQ(testing::readText(data / "progress.json"), "new");
}

// The last argument names each case by its description, so a test ends in "/ReadOnly" or "/Full"
// rather than in an index.
INSTANTIATE_TEST_SUITE_P(
    Folders, ProgressFileOnFailingFolderTest,
    ::testing::Values(FailingFolderCase{"ReadOnly", [](auto& disk) { return disk.setReadOnly(true); },
                                        [](auto& disk) { return disk.setReadOnly(false); },
                                        SaveFailure::Reason::permissionDenied},
                      FailingFolderCase{"Full", [](auto& disk) { return disk.fill(); },
                                        [](auto& disk) { return disk.release(); }, SaveFailure::Reason::noSpace}),
    [](const auto& info) { return std::string(info.param.description); });

// In a read-only folder an unreadable file can be neither moved aside nor
// written over. It stays as it was, the player can be told where, and no
// save goes over it even once the folder takes writes again.
TEST_F(ProgressFileTest, AnUnreadableFileInAReadOnlyFolderIsLeftUntouchedAndRefusesEverySave)
{
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directory(data);
    testing::ScratchFileSystem disk(data, 64 * 1024);
    if (!disk.unavailable().empty())
        GTEST_SKIP() << "This machine cannot give the test a folder of its own: " << disk.unavailable();
    // The bad file has to be in place before the folder turns read-only, as it could not be
    // written afterwards.
    testing::writeText(data / "progress.json", "old progress");
    ASSERT_TRUE(disk.setReadOnly(true));
    ProgressFile file = makeFile(data);

    EXPECT_FALSE(file.load([](std::string_view) { throw std::runtime_error("bad"); }));
    EXPECT_EQ(file.untouchedFile(), data / "progress.json");
    EXPECT_FALSE(file.keptAsideFile());

    // With the folder writable again, only the remembered refusal can stop the save below, not the
    // disk.
    ASSERT_TRUE(disk.setReadOnly(false));
    EXPECT_FALSE(file.save([] { return std::string("new"); }));

    EXPECT_EQ(testing::readText(data / "progress.json"), "old progress");
    EXPECT_EQ(file.lastSaveFailure(),
              (SaveFailure{SaveFailure::Reason::unreadableFileKept,
                           "the unreadable file could not be moved aside and is kept as it is", data / "progress.json"}));
}

TEST_F(ProgressFileTest, AnEncodingFailureIsAFailedSaveThatKeepsTheFile)
{
    ProgressFile file = makeFile(folder.path());
    ASSERT_TRUE(file.save([] { return std::string("old"); }));

    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void, which does not fit a callback that yields the text.
    EXPECT_FALSE(file.save([]() -> std::string { throw std::runtime_error("no JSON form"); }));
    EXPECT_EQ(captured.lines(), std::vector<std::string>{"TestStore: Failed to save (no JSON form)."});
    EXPECT_EQ(testing::readText(folder / "progress.json"), "old");
}

TEST_F(ProgressFileTest, SavingRecreatesADeletedFolder)
{
    // Neither of the two folders exists yet, so the save has to create the whole path and not just
    // its last part.
    ProgressFile file = makeFile(folder / "deleted" / "Quorvane");

    EXPECT_TRUE(file.save([] { return std::string("[]"); }));
    EXPECT_EQ(testing::readText(folder / "deleted" / "Quorvane" / "progress.json"), "[]");
}

TEST_F(ProgressFileTest, RemovingIgnoresOnlyAMissingFile)
{
    ProgressFile file = makeFile(folder.path());
    file.remove([] { return std::string(); });
    EXPECT_TRUE(captured.lines().empty());
    EXPECT_FALSE(file.hasUnsavedChanges());

    // A non-empty folder in the file's place cannot be deleted.
    std::filesystem::create_directories(folder / "progress.json" / "occupied");
    // Unlike the missing file above, this failure is told, and the reset counts as a change not
    // yet saved.
    file.remove([] { return std::string(); });

    ASSERT_EQ(captured.lines().size(), 1u);
    EXPECT_TRUE(captured.lines()[0].starts_with("TestStore: Failed to delete file (")) << captured.lines()[0];
    EXPECT_TRUE(file.hasUnsavedChanges());
}

TEST_F(ProgressFileTest, WithoutAnOverrideTheFileLiesInTheDataFolder)
{
    // Keeps the lookup inside the temporary folder instead of the data folder of whoever runs the
    // test; it has to be set before the location is asked for.
    testing::ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", folder.path().string());
    ProgressFile file = makeFile(std::nullopt);

    EXPECT_EQ(file.location(), folder / "Quorvane" / "progress.json");
}

TEST(ProgressFileNamingTest, CorruptFilesAreNamedByTheUtcTimeOfTheFailure)
{
    // The fraction is cut off, not rounded: 999 ms past second 12 still gives 063012Z, not
    // 063013Z.
    EXPECT_EQ(ProgressFile::corruptFileName("story_progress.json", noon + 999ms),
              "story_progress.json.corrupt-20250112T063012Z");
}

} // namespace
} // namespace quorvane
