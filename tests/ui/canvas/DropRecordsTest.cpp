// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/canvas/BlockPositionData.h"
#include "ui/canvas/OnBlockDroppedCallbackResult.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorvane {
namespace {

// Pins down the JSON text of the two drop records and the equality of stored block positions.
// Fixed identifiers go through the encoder and decoder, and the results are compared as exact
// text, as values, or as the kind and path of the decoding error.
constexpr char blockText[] = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";
constexpr char socketText[] = "0A1B2C3D-4E5F-4061-8728-394A5B6C7D8E";

// Dereferences the parse result unchecked, so the text must be a valid identifier.
Uuid uuid(const char* text)
{
    return *Uuid::fromString(text);
}

// Empty when the text decodes. Any other type of exception passes through and fails the calling
// test.
std::optional<DecodingError> decodingErrorOf(const std::string& text)
{
    try {
        decodeJsonText<OnBlockDroppedCallbackResult>(text);
    } catch (const DecodingError& error) {
        return error;
    }
    return std::nullopt;
}

TEST(OnBlockDroppedCallbackResult, WritesBothIdentifiersAsUpperCaseText)
{
    const OnBlockDroppedCallbackResult result{uuid(blockText), uuid(socketText)};
    EXPECT_EQ(encodeJsonText(result), std::string(R"({"blockID":")") + blockText + R"(","socketID":")" + socketText + R"("})");
}

TEST(OnBlockDroppedCallbackResult, ReadsPastKeysItDoesNotKnow)
{
    // The unknown key comes first and holds an array, so the reader has to skip a whole nested
    // value, and the known keys arrive in reverse order.
    const auto result = decodeJsonText<OnBlockDroppedCallbackResult>(
        std::string(R"({"extra": [1, 2], "socketID": ")") + socketText + R"(", "blockID": ")" + blockText + R"("})");
    EXPECT_EQ(result.blockID, uuid(blockText));
    EXPECT_EQ(result.socketID, uuid(socketText));
}

TEST(OnBlockDroppedCallbackResult, MissingKeyOrNonIdentifierFailsAtThatKey)
{
    struct Case {
        std::string text;
        DecodingError::Kind kind;
        std::string path;
    };
    // Each row spoils one key and leaves the other valid or absent from blame, so the path must
    // name the spoilt one: a missing key, a string that is no identifier, and a number where text
    // belongs.
    const Case cases[] = {
        {std::string(R"({"blockID": ")") + blockText + R"("})", DecodingError::Kind::keyNotFound, "socketID"},
        {std::string(R"({"blockID": "not-an-id", "socketID": ")") + socketText + R"("})",
         DecodingError::Kind::dataCorrupted, "blockID"},
        {std::string(R"({"blockID": ")") + blockText + R"(", "socketID": 7})", DecodingError::Kind::typeMismatch,
         "socketID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto error = decodingErrorOf(c.text);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), c.kind);
        EXPECT_EQ(error->codingPath().toString(), c.path);
    }
}

TEST(BlockPositionData, RoundTripsInTheStoredWorkspaceForm)
{
    // A rectangle is [[x, y], [width, height]]. The socket map is a flat array in which each
    // identifier is followed by its rectangle.
    const std::string text = std::string(R"({"blockPosition":[[10.0,20.5],[120.0,50.0]],"socketsPositions":[")")
        + socketText + R"(",[[18.0,28.0],[50.0,50.0]]]})";
    const auto data = decodeJsonText<BlockPositionData>(text);
    EXPECT_EQ(data.blockPosition, Rect(10, 20.5, 120, 50));
    ASSERT_EQ(data.socketsPositions.size(), 1u);
    EXPECT_EQ(data.socketsPositions.at(uuid(socketText)), Rect(18, 28, 50, 50));
    EXPECT_EQ(decodeJsonText<BlockPositionData>(encodeJsonText(data)), data);
    // An empty map is written as an empty array, and whole numbers keep their ".0".
    EXPECT_EQ(encodeJsonText(BlockPositionData{}), R"({"blockPosition":[[0.0,0.0],[0.0,0.0]],"socketsPositions":[]})");
}

TEST(BlockPositionData, EqualEntriesInAnyOrderAreEqualAndHashAlike)
{
    // Enough entries that the two insertion orders leave the buckets in different orders.
    BlockPositionData forward{Rect(0, 0, 40, 40), {}};
    BlockPositionData backward{Rect(0, 0, 40, 40), {}};
    for (std::uint8_t tag = 1; tag <= 40; ++tag)
        forward.socketsPositions.emplace(Uuid(Uuid::Bytes{tag}), Rect(tag, 0, 1, 1));
    // Counting down stops when the tag reaches 0, before the unsigned value could wrap around.
    for (std::uint8_t tag = 40; tag >= 1; --tag)
        backward.socketsPositions.emplace(Uuid(Uuid::Bytes{tag}), Rect(tag, 0, 1, 1));
    ASSERT_EQ(forward, backward);
    // Equal values must hash alike, so the hash may not depend on the order in which the map is
    // walked.
    EXPECT_EQ(std::hash<BlockPositionData>{}(forward), std::hash<BlockPositionData>{}(backward));

    // Tag 7 is already present, so this alters one stored height from 1 to 2 and leaves the entry
    // count the same.
    backward.socketsPositions[Uuid(Uuid::Bytes{7})].size.height = 2;
    EXPECT_NE(forward, backward);
    // Restores equality first, so that the next difference comes from the block's own frame alone.
    backward = forward;
    backward.blockPosition.origin.x = 1;
    EXPECT_NE(forward, backward);
}

} // namespace
} // namespace quorvane
