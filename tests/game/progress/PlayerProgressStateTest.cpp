// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/PlayerProgressState.h"

#include "core/DecodingTestSupport.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "game/levels/GameLevel.h"
#include "game/progress/PlayerLastSession.h"
#include "game/progress/SaveStamp.h"
#include "localization/L10n.h"
#include "game/progress/SampleWorkspaces.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

namespace quorvane {
namespace {

using namespace std::chrono_literals;
using testing::SampleIDs;

// The four empty arrays make a workspace the decoder accepts. None may be dropped as redundant: a
// case below leaves out rootNodeIDs and the decode fails with keyNotFound.
const std::string emptyWorkspace = R"({"blocks":[],"connections":[],"astNodes":[],"rootNodeIDs":[]})";

// Pastes its arguments in as raw text, so workspace and savedAt must already be JSON. That lets a
// test choose the exact digits of savedAt, such as "0.001" or "1e300", without a double being
// formatted on the way.
std::string sessionJSON(const std::string& levelID, const std::string& workspace = emptyWorkspace,
                        const std::string& savedAt = "0")
{
    // The quotes around levelID sit at the end of the first literal and the start of the second.
    // Nothing is escaped, so an ID holding a quote or a backslash would break the JSON.
    return R"({"levelID":")" + levelID + R"(","chapter":1,"levelName":"Name","workspace":)" + workspace
        + R"(,"savedAt":)" + savedAt + "}";
}

// Reduces the session map to its keys, in the map's own order, so that a failed comparison prints
// level IDs instead of whole sessions.
std::vector<std::string> sessionKeys(const PlayerProgressState& state)
{
    std::vector<std::string> keys;
    for (const auto& [key, session] : state.sessionsByLevelID)
        keys.push_back(key);
    return keys;
}

TEST(PlayerProgressStateTest, EveryKeyIsOptionalAndEveryKeyIsWritten)
{
    const auto state = decodeJsonText<PlayerProgressState>("{}");
    EXPECT_TRUE(state.completedLevelIDs.empty());
    EXPECT_TRUE(state.sessionsByLevelID.empty());
    EXPECT_TRUE(state.completedSolutionsByLevelID.empty());

    // An explicit null reads the same as an absent key, not as a type mismatch.
    const auto nulls = decodeJsonText<PlayerProgressState>(
        R"({"completedLevelIDs":null,"sessionsByLevelID":null,"completedSolutionsByLevelID":null})");
    EXPECT_TRUE(nulls.completedLevelIDs.empty());

    // Compares the whole text, which pins the order of the keys and shows that empty collections
    // are written out, not left out.
    EXPECT_EQ(encodeJsonText(state), R"({"completedLevelIDs":[],"sessionsByLevelID":{},"completedSolutionsByLevelID":{}})");
}

// What decides is whether a session map is present and not null, not whether it holds anything.
// The legacy session is filed under its own levelID, so a file with just lastSession for ch1-l03
// yields the one key "ch1-l03".
TEST(PlayerProgressStateTest, TheLegacySingleSessionIsReadOnlyWithoutTheSessionMap)
{
    struct Case {
        const char* name;
        std::string json;
        std::vector<std::string> expectedSessions;
    };
    const Case cases[] = {
        {"only the legacy key", R"({"lastSession":)" + sessionJSON("ch1-l03") + "}", {"ch1-l03"}},
        {"a null session map", R"({"sessionsByLevelID":null,"lastSession":)" + sessionJSON("ch1-l03") + "}",
         {"ch1-l03"}},
        {"both keys", R"({"sessionsByLevelID":{"ch2-l01":)" + sessionJSON("ch2-l01") + R"(},"lastSession":)"
                          + sessionJSON("ch1-l03") + "}",
         {"ch2-l01"}},
        {"an empty map still wins", R"({"sessionsByLevelID":{},"lastSession":)" + sessionJSON("ch1-l03") + "}", {}},
    };
    for (const Case& legacy : cases) {
        SCOPED_TRACE(legacy.name);
        const auto state = decodeJsonText<PlayerProgressState>(legacy.json);
        EXPECT_EQ(sessionKeys(state), legacy.expectedSessions);
        // The old key is not written back, so one load and save moves a legacy session into the
        // map for good.
        EXPECT_EQ(encodeJsonText(state).find("lastSession"), std::string::npos);
    }
}

TEST(PlayerProgressStateTest, SavedAtCountsSecondsFromTheStartOf2001)
{
    const auto session = decodeJsonText<PlayerLastSession>(sessionJSON("ch1-l01", emptyWorkspace, "0"));
    // 1970 to 2001 is 31 years with 8 leap days: 31 * 365 + 8 = 11323 days, times 86400 gives
    // 978307200 seconds. A stored 0 must land exactly there on the Unix clock.
    EXPECT_EQ(session.savedAt.timePoint().time_since_epoch(), 978307200s);

    PlayerLastSession later = session;
    // The opposite direction: a stamp made from a time point 1500 ms past the stored 0 must be
    // written as 1.5, in seconds with the fraction kept.
    later.savedAt = SaveStamp(session.savedAt.timePoint() + 1500ms);
    EXPECT_NE(encodeJsonText(later).find(R"("savedAt":1.5)"), std::string::npos) << encodeJsonText(later);
}

TEST(PlayerProgressStateTest, SavedAtKeepsTheFilesNumberThroughAnyNumberOfLoadsAndSaves)
{
    // Each written as the shortest text of its double, as the game writes
    // numbers, so the text itself must come back.
    const char* const values[] = {
        "700000000.1",     // a tenth of a second in 2023
        "700000000.123",   // milliseconds, as other programs write them
        "756864000.999",
        "4102444800.7",    // 2131
        "123.456",         // early in 2001
        "0.001",
        "1.234567890123",  // finer than a nanosecond
        "-0.001",          // before 2001
        "-978307200.25",   // before 1970
    };
    // A stamp kept solely as a nanosecond time point could not pass: 1.234567890123 would come
    // back as 1.23456789.
    for (const char* value : values) {
        SCOPED_TRACE(value);
        // The closing brace is part of the search, so 700000000.1 does not match inside
        // 700000000.10000002. This relies on savedAt being the last key written.
        const std::string expected = std::string(R"("savedAt":)") + value + "}";
        std::string file = sessionJSON("ch1-l01", emptyWorkspace, value);
        for (int cycle = 1; cycle <= 3; ++cycle) {
            // Each cycle reads what the one before wrote, so a small rounding error that grows
            // with repeated saves shows up too.
            file = encodeJsonText(decodeJsonText<PlayerLastSession>(file));
            const bool kept = file.find(expected) != std::string::npos;
            EXPECT_TRUE(kept) << "after cycle " << cycle << ": " << file;
            // Once the number has changed, later cycles would start from the wrong value and just
            // repeat the failure.
            if (!kept)
                break;
        }
    }
}

TEST(PlayerProgressStateTest, IdentifiersAreWrittenUpperCaseAndReadInEitherCase)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    auto lowerCase = [](std::string text) {
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    };
    // Lower-cases the identifiers only; the keys must stay as they are.
    const std::regex identifier("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    const std::string upperFile = encodeJsonText(testing::sampleWorkspace());
    std::string lowerFile;
    std::size_t copied = 0;
    // Rebuilds the file piece by piece: the untouched text since the previous match, then the
    // identifier in lower case. copied is the offset just past the last match.
    for (auto match = std::sregex_iterator(upperFile.begin(), upperFile.end(), identifier);
         match != std::sregex_iterator(); ++match) {
        lowerFile += upperFile.substr(copied, std::size_t(match->position()) - copied) + lowerCase(match->str());
        copied = std::size_t(match->position() + match->length());
    }
    // The text after the last identifier is still missing here; without it the JSON would be cut
    // short.
    lowerFile += upperFile.substr(copied);

    const WorkspaceModel read = decodeJsonText<WorkspaceModel>(lowerFile);
    // Must be an ASSERT, since the next line dereferences the block. Looking it up by the sample's
    // ID already shows that a lower-case key was matched.
    ASSERT_NE(read.block(SampleIDs::numberBlock()), nullptr);
    EXPECT_EQ(read.block(SampleIDs::numberBlock())->parentBlockID().get(), SampleIDs::colorBlock());

    const std::string written = encodeJsonText(read);
    const std::string id = testing::idFor(0xC0).toString(); // a definition id, with letters
    // An identifier made of digits alone would look the same in both cases, and the last two
    // checks would contradict each other.
    ASSERT_NE(id, lowerCase(id));
    EXPECT_NE(written.find(id), std::string::npos);
    EXPECT_EQ(written.find(lowerCase(id)), std::string::npos);
}

TEST(PlayerProgressStateTest, AnyMalformedPresentKeyMakesTheWholeFileUnreadable)
{
    struct Case {
        const char* name;
        std::string json;
        DecodingError::Kind kind;
    };
    // An unfinished object: one valid key and a trailing comma, to be closed by the case that uses
    // it. It shows that good solved levels do not rescue a file with a bad part.
    const std::string completed = R"({"completedLevelIDs":["ch1-l01"],)";
    // The kinds differ by cause: the wrong JSON type is typeMismatch, a missing required key is
    // keyNotFound, and a value of the right type that cannot be used, such as chapter 1.5, is
    // dataCorrupted. In the last case astNodes holds an identifier with no value after it, so its
    // entries do not pair up.
    const Case cases[] = {
        {"solved levels as text", R"({"completedLevelIDs":"ch1-l01"})", DecodingError::Kind::typeMismatch},
        {"a session without savedAt",
         R"({"sessionsByLevelID":{"ch1-l01":{"levelID":"ch1-l01","chapter":1,"levelName":"N","workspace":)"
             + emptyWorkspace + "}}}",
         DecodingError::Kind::keyNotFound},
        {"a fractional chapter",
         R"({"sessionsByLevelID":{"ch1-l01":{"levelID":"ch1-l01","chapter":1.5,"levelName":"N","workspace":)"
             + emptyWorkspace + R"(,"savedAt":0}}})",
         DecodingError::Kind::dataCorrupted},
        {"a date no clock can hold", R"({"lastSession":)" + sessionJSON("ch1-l01", emptyWorkspace, "1e300") + "}",
         DecodingError::Kind::dataCorrupted},
        {"a workspace without rootNodeIDs",
         completed + R"("completedSolutionsByLevelID":{"ch1-l01":{"blocks":[],"connections":[],"astNodes":[]}}})",
         DecodingError::Kind::keyNotFound},
        {"a bad identifier",
         completed + R"("completedSolutionsByLevelID":{"ch1-l01":{"blocks":[],"connections":[],"astNodes":[],)"
             R"("rootNodeIDs":["not-a-uuid"]}}})",
         DecodingError::Kind::dataCorrupted},
        {"an odd identifier-keyed array",
         completed + R"("completedSolutionsByLevelID":{"ch1-l01":{"blocks":[],"connections":[],)"
             R"("astNodes":["E621E1F8-C36C-495A-93FC-0C247A3E6E5F"],"rootNodeIDs":[]}}})",
         DecodingError::Kind::dataCorrupted},
    };
    for (const Case& malformed : cases) {
        SCOPED_TRACE(malformed.name);
        const auto error = testing::decodingErrorOf<PlayerProgressState>(malformed.json);
        // Stops the test when the file decoded without an error, as there would be nothing to
        // dereference below.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind(), malformed.kind) << error->what();
    }
}

TEST(PlayerProgressStateTest, ASavedNameLongerThanAnyLevelsNameIsCutAtACharacterWhenRead)
{
    // Guards the limit itself: a new level or translation whose name reaches it in bytes fails
    // here, before players see a shortened name.
    for (const GameLevel& level : GameLevel::allLevels())
        for (const char* language : {"en", "cs"})
            ASSERT_LT(localizedString(key(level.nameKey), language).size(), maxStoredLevelNameBytes) << level.id;

    const std::string limit(maxStoredLevelNameBytes, 'a');
    const std::string czech = "\xC4\x8D"; // a two-byte character
    struct Case {
        const char* name;
        std::string stored;
        std::string read;
    };
    // The limit counts bytes, and a character is kept whole or dropped. With a limit of N, N-1
    // letters plus the two-byte character make N+1, so the character goes and N-1 bytes remain;
    // N-2 letters plus it make exactly N, so it stays and the "b" is cut.
    const Case cases[] = {
        {"a level's name", "Level 2", "Level 2"},
        {"at the limit", limit, limit},
        {"a hundred thousand characters", std::string(100000, 'a'), limit},
        {"a character across the limit", limit.substr(1) + czech + "b", limit.substr(1)},
        {"a character ending at the limit", limit.substr(2) + czech + "b", limit.substr(2) + czech},
        {"line breaks, kept within the limit", std::string(2000, '\n'), std::string(maxStoredLevelNameBytes, '\n')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name goes through Json::dump because line breaks must be escaped. Each takes two
        // bytes in the file but counts as one towards the limit, which applies to the decoded
        // name.
        const std::string json = R"({"levelID":"ch1-l01","chapter":1,"levelName":)" + Json(c.stored).dump()
            + R"(,"workspace":)" + emptyWorkspace + R"(,"savedAt":0})";
        EXPECT_EQ(decodeJsonText<PlayerLastSession>(json).levelName, c.read);
    }
}

TEST(PlayerProgressStateTest, UnknownKeysAreIgnored)
{
    // The known key beside the unknown one must still be read, so a file carrying extra keys loads
    // with its progress intact.
    const auto state = decodeJsonText<PlayerProgressState>(R"({"completedLevelIDs":["ch1-l01"],"version":7})");
    EXPECT_EQ(state.completedLevelIDs, std::set<std::string>{"ch1-l01"});
}

} // namespace
} // namespace quorvane
