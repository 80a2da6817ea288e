// SPDX-License-Identifier: GPL-3.0-or-later
// What each file the game keeps in its data folder may hold beside its
// document, read by its own store: bytes after the document, and other names
// of the file itself.
#include "game/gamecenter/LocalGameCenter.h"
#include "game/progress/PlayerProgressStore.h"
#include "game/progress/ProgressTestSupport.h"
#include "game/progress/StoryProgressStore.h"
#include "game/progress/TutorialProgressStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::CapturedLines;
using testing::TemporaryFolder;

const Clock::TimePoint noon = Clock::TimePoint(1736663412s);

// What a store found on loading its file.
struct Found {
    std::optional<fs::path> keptAside;
    std::optional<fs::path> hardLinked;
    bool readSomething = false;
};

template<class Store>
Found foundBy(const Store& store, bool readSomething)
{
    return {store.keptAsideFile(), store.hardLinkedFile(), readSomething};
}

// Each store with a document it reads something from, and how it is made
// and saved.
struct StoreCase {
    const char* fileName;
    const char* document;
    std::function<Found(const fs::path& folder, const Clock& clock)> load;
    std::function<void(const fs::path& folder, const Clock& clock)> saveSomething;
};

const StoreCase stores[] = {
    {PlayerProgressStore::fileName, R"({"completedLevelIDs":["ch1-l01"]})",
     [](const fs::path& folder, const Clock& clock) {
         PlayerProgressStore store(folder, clock);
         return foundBy(store, !store.state().completedLevelIDs.empty());
     },
     [](const fs::path& folder, const Clock& clock) {
         PlayerProgressStore store(folder, clock);
         store.save();
     }},
    {StoryProgressStore::fileName, R"(["ch1-l01"])",
     [](const fs::path& folder, const Clock& clock) {
         StoryProgressStore store(folder, clock);
         return foundBy(store, !store.seenFragmentIDs().empty());
     },
     [](const fs::path& folder, const Clock& clock) { StoryProgressStore(folder, clock).markSeen("ch1-l02"); }},
    {TutorialProgressStore::fileName, R"(["ch1-l01"])",
     [](const fs::path& folder, const Clock& clock) {
         TutorialProgressStore store(folder, clock);
         return foundBy(store, !store.seenLevelIDs().empty());
     },
     [](const fs::path& folder, const Clock& clock) { TutorialProgressStore(folder, clock).markSeen("ch1-l02"); }},
    {LocalGameCenter::fileName, R"({"leaderboards":{"ch1-l01":45},"achievements":{}})",
     [](const fs::path& folder, const Clock& clock) {
         LocalGameCenter store(folder, clock);
         return foundBy(store, !store.bestScores().empty());
     },
     [](const fs::path& folder, const Clock& clock) { LocalGameCenter(folder, clock).save(); }},
};

class ProgressStoreFilesTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    ManualClock clock{noon};
    CapturedLines captured;
};

// Anything after the document but whitespace makes the file damaged: kept
// aside whole and told, so the next save cannot drop the tail unseen.
TEST_F(ProgressStoreFilesTest, BytesAfterTheDocumentMakeTheFileDamaged)
{
    const struct {
        const char* kind;
        std::string tail;
        bool damaged;
    } tails[] = {
        {"a NUL byte and more", "\0{\"more\":1}"s, true},
        {"a lone NUL byte", "\0"s, true},
        {"whitespace, then a NUL byte", "\n \0"s, true},
        {"another document", "\n[]", true},
        {"whitespace alone", " \n\t\r\n", false},
    };
    for (const StoreCase& store : stores)
        for (const auto& tail : tails) {
            SCOPED_TRACE(std::string(store.fileName) + ", " + tail.kind);
            const std::string bytes = store.document + tail.tail;
            testing::writeText(folder / store.fileName, bytes);
            captured.clear();

            const Found found = store.load(folder.path(), clock);
            EXPECT_EQ(found.readSomething, !tail.damaged);
            if (tail.damaged) {
                const fs::path kept = folder / ProgressFile::corruptFileName(store.fileName, noon);
                EXPECT_EQ(found.keptAside, kept);
                EXPECT_EQ(testing::readText(kept), bytes);
                EXPECT_FALSE(fs::exists(folder / store.fileName));
                ASSERT_FALSE(captured.lines().empty());
                EXPECT_NE(captured.lines().front().find("Data corrupted"), std::string::npos)
                    << captured.lines().front();
            } else {
                EXPECT_FALSE(found.keptAside);
                EXPECT_TRUE(captured.lines().empty()) << captured.lines().front();
            }
            for (const auto& entry : fs::directory_iterator(folder.path()))
                fs::remove(entry.path());
        }
}

// A file with a second name (a hard link, say from a synced folder) is
// replaced whole by the next save, which leaves that other name with the old
// content: the store says so on loading, so the player can be told.
TEST_F(ProgressStoreFilesTest, AFileWithAnotherNameIsToldOnLoading)
{
    TemporaryFolder sync;
    for (const StoreCase& store : stores) {
        SCOPED_TRACE(store.fileName);
        const fs::path synced = sync / store.fileName;
        testing::writeText(synced, store.document);
        fs::create_hard_link(synced, folder / store.fileName);
        captured.clear();

        const Found found = store.load(folder.path(), clock);
        EXPECT_TRUE(found.readSomething);
        EXPECT_FALSE(found.keptAside);
        EXPECT_EQ(found.hardLinked, folder / store.fileName);
        ASSERT_EQ(captured.lines().size(), 1U);
        EXPECT_NE(captured.lines().front().find("other name"), std::string::npos) << captured.lines().front();

        // What the notice foretells: once saved, the file has a name of its
        // own and the other name keeps what was read.
        store.saveSomething(folder.path(), clock);
        EXPECT_EQ(fs::hard_link_count(folder / store.fileName), 1U);
        EXPECT_EQ(testing::readText(synced), store.document);
        EXPECT_NE(testing::readText(folder / store.fileName), store.document);

        // A file of one name is no news.
        const Found again = store.load(folder.path(), clock);
        EXPECT_FALSE(again.hardLinked);
    }
}

} // namespace
} // namespace quorvane
