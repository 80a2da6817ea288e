// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/AtomicFile.h"

#include "game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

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

} // namespace
} // namespace quorvane
