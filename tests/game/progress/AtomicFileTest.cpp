// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/AtomicFile.h"

#include "game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>

namespace quorvane {
namespace {

using testing::ScopedFileSizeLimit;
using testing::TemporaryFolder;

std::error_code errorOfWrite(const std::filesystem::path& path, std::string_view bytes)
{
    try {
        AtomicFile::write(path, bytes);
    } catch (const std::system_error& error) {
        return error.code();
    }
    return {};
}

TEST(AtomicFileTest, WriteReplacesTheWholeFileAndLeavesNothingElse)
{
    TemporaryFolder folder;
    const auto path = folder / "progress.json";
    AtomicFile::write(path, std::string(1000, 'a'));
    AtomicFile::write(path, "short");

    EXPECT_EQ(AtomicFile::read(path), "short");
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"progress.json"});
}

TEST(AtomicFileTest, AWriteThatFailsHalfwayKeepsTheOldBytesAndNoTemporaryFile)
{
    TemporaryFolder folder;
    const auto path = folder / "progress.json";
    AtomicFile::write(path, "old content");

    std::error_code error;
    {
        ScopedFileSizeLimit diskFull(64);
        error = errorOfWrite(path, std::string(4096, 'n'));
    }

    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(AtomicFile::read(path), "old content");
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"progress.json"});
}

TEST(AtomicFileTest, AFailedReplaceRemovesTheTemporaryFile)
{
    TemporaryFolder folder;
    // A folder in the file's place cannot be renamed over.
    std::filesystem::create_directories(folder / "progress.json" / "occupied");

    EXPECT_TRUE(errorOfWrite(folder / "progress.json", "new"));
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"progress.json"});
}

// A killed save leaves ".progress.json.tmp-XXXXXX" behind; only such files,
// and only once no save can still be writing them, are removed.
TEST(AtomicFileTest, StaleTemporaryFilesOfTheFileAreRemovedAndNothingElse)
{
    TemporaryFolder folder;
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    struct Entry {
        std::string name;
        bool stale;
        bool removed;
    };
    const std::vector<Entry> entries{
        {"progress.json", true, false},
        {".progress.json.tmp-a1B2c3", true, true},
        {".progress.json.tmp-Zz9Yy8", true, true},
        {".progress.json.tmp-young1", false, false},  // a save under way in another copy of the game
        {".progress.json.tmp-a1B2c3d", true, false},  // not a name mkstemp makes
        {".other.json.tmp-a1B2c3", true, false},      // another file's save
        {"progress.json.tmp-a1B2c3", true, false},
    };
    for (const Entry& entry : entries) {
        testing::writeText(folder / entry.name, "partial");
        if (entry.stale)
            std::filesystem::last_write_time(folder / entry.name, anHourAgo);
    }
    std::filesystem::create_directory(folder / ".progress.json.tmp-folder");
    std::filesystem::last_write_time(folder / ".progress.json.tmp-folder", anHourAgo);

    EXPECT_EQ(AtomicFile::removeStaleTemporaryFiles(folder / "progress.json"), 2u);

    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(std::filesystem::exists(folder / entry.name), !entry.removed);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / ".progress.json.tmp-folder"));
}

TEST(AtomicFileTest, ReadingAMissingFileNamesTheFile)
{
    TemporaryFolder folder;
    try {
        AtomicFile::read(folder / "missing.json");
        FAIL() << "read a missing file";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
        EXPECT_NE(std::string(error.what()).find("missing.json"), std::string::npos) << error.what();
    }
}

TEST(AtomicFileTest, ReadingRefusesMoreThanItsLimit)
{
    TemporaryFolder folder;
    testing::writeText(folder / "at-limit.json", std::string(1000, 'a'));
    EXPECT_EQ(AtomicFile::read(folder / "at-limit.json", 1000), std::string(1000, 'a'));

    // A gigabyte with no blocks behind it: refused from its size alone,
    // since reading it would take the gigabyte in memory.
    std::filesystem::resize_file(folder / "at-limit.json", 1024 * 1024 * 1024);
    const std::filesystem::path path = folder / "at-limit.json";
    try {
        AtomicFile::read(path, 1000);
        ADD_FAILURE() << "read past the limit";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::file_too_large);
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
}

// A named pipe with no writer would block the open for ever, a device may
// never end: each is refused at once, naming the path, as not a file.
TEST(AtomicFileTest, ReadingRefusesWhatIsNotARegularFile)
{
    TemporaryFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe.json").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.json");
    const testing::ListeningSocket socket(folder / "socket.json");
    std::filesystem::create_symlink(folder / "pipe.json", folder / "link.json");
    const std::filesystem::path notFiles[] = {folder / "pipe.json", folder / "folder.json", folder / "socket.json",
                                              folder / "link.json", "/dev/zero"};
    for (const auto& path : notFiles) {
        SCOPED_TRACE(path.string());
        try {
            AtomicFile::read(path);
            ADD_FAILURE() << "read what is not a file";
        } catch (const std::system_error& error) {
            // A socket cannot even be opened.
            EXPECT_TRUE(error.code() == std::errc::invalid_argument || error.code() == std::errc::no_such_device_or_address)
                << error.code().message();
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace quorvane
