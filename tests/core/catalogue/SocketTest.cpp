// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/Socket.h"

#include "core/catalogue/CatalogueTestSupport.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/expression/NodeType.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

// Tests a block's connection point: its JSON form, the stored names of its types and sides, which
// nodes it accepts, and its hash. The optional id of the connected node decides most of the
// behaviour, since it settles whether the JSON has that key and whether the socket is available.
// The tests share these two ids, which also appear literally in the expected JSON, so the
// constants and the texts must change together.
const Uuid socketID = *Uuid::fromString("11111111-2222-4333-8444-555555555555");
const Uuid nodeID = *Uuid::fromString("AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE");

TEST(Socket, AnEmptySocketIsWrittenWithoutItsNode)
{
    // A socket without a node leaves the key out entirely instead of writing null.
    const Socket empty{socketID, SocketType::boolean, SocketPosition::top, std::nullopt};
    EXPECT_EQ(encodeJsonText(empty),
              R"({"id":"11111111-2222-4333-8444-555555555555","type":"boolean","position":"top"})");

    // A copy that differs only in its node, so the inequality at the end can come from nothing
    // else.
    Socket occupied = empty;
    occupied.connectedNodeID = nodeID;
    EXPECT_EQ(encodeJsonText(occupied), R"({"id":"11111111-2222-4333-8444-555555555555","type":"boolean",)"
                                        R"("position":"top","connectedNodeID":"AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE"})");
    EXPECT_EQ(decodeJsonText<Socket>(encodeJsonText(occupied)), occupied);
    EXPECT_NE(empty, occupied);
}

TEST(Socket, AMissingOrNullNodeReadsAsEmpty)
{
    // The first text leaves the key out. The second gives it as null and adds an unknown key,
    // which must be ignored.
    const char* texts[] = {
        R"({"id":"11111111-2222-4333-8444-555555555555","type":"number","position":"left"})",
        R"({"id":"11111111-2222-4333-8444-555555555555","type":"number","position":"left","connectedNodeID":null,"extra":1})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const Socket socket = decodeJsonText<Socket>(text);
        // The extra parentheses are needed because the preprocessor does not treat braces as
        // grouping: without them the commas would split the socket into several macro arguments.
        EXPECT_EQ(socket, (Socket{socketID, SocketType::number, SocketPosition::left, std::nullopt}));
    }
}

TEST(Socket, ReadingRefusesUnknownOrMissCasedNames)
{
    // Names must match exactly, so "operator_" with its underscore is refused although "operator"
    // is valid. An unknown name counts as corrupted data, whereas an absent key is reported as not
    // found, and both are located by the key concerned.
    const testing::DecodingFailure cases[] = {
        {R"({"id":"11111111-2222-4333-8444-555555555555","type":"number","position":"middle"})",
         DecodingError::Kind::dataCorrupted, "position"},
        {R"({"id":"11111111-2222-4333-8444-555555555555","type":"Number","position":"left"})",
         DecodingError::Kind::dataCorrupted, "type"},
        {R"({"id":"11111111-2222-4333-8444-555555555555","type":"operator_","position":"left"})",
         DecodingError::Kind::dataCorrupted, "type"},
        {R"({"id":"11111111-2222-4333-8444-555555555555","position":"left"})", DecodingError::Kind::keyNotFound,
         "type"},
        {R"({"id":"not a uuid","type":"number","position":"left"})", DecodingError::Kind::dataCorrupted, "id"},
    };
    for (const auto& c : cases)
        testing::expectDecodingError<Socket>(c.text, c.kind, c.path);
}

TEST(Socket, SocketTypesAndSidesRoundTripByTheirCaseNames)
{
    // Converting from text to value and back must return the same text, which ties the two
    // conversion functions together.
    for (const char* name : {"expression", "number", "variable", "function", "operator", "boolean"}) {
        SCOPED_TRACE(name);
        const auto type = socketTypeFromRawValue(name);
        ASSERT_TRUE(type.has_value());
        EXPECT_EQ(rawValue(*type), name);
    }
    for (const char* name : {"top", "bottom", "left", "right"}) {
        SCOPED_TRACE(name);
        const auto position = socketPositionFromRawValue(name);
        ASSERT_TRUE(position.has_value());
        EXPECT_EQ(rawValue(*position), name);
    }
    // The conversions signal an unknown name with an empty optional. In the JSON reading above,
    // such names end in a dataCorrupted error.
    EXPECT_EQ(socketTypeFromRawValue("Boolean"), std::nullopt);
    EXPECT_EQ(socketPositionFromRawValue("middle"), std::nullopt);
}

TEST(Socket, AnOccupiedSocketAcceptsNothing)
{
    // While empty, an expression socket takes a number but refuses a boolean operator, so the
    // node's kind matters even before occupancy does.
    Socket socket{socketID, SocketType::expression, SocketPosition::left, std::nullopt};
    EXPECT_TRUE(socket.isAvailable());
    EXPECT_TRUE(socket.canAccept(NodeType::number()));
    EXPECT_FALSE(socket.canAccept(NodeType::booleanOperator(BooleanOperator::and_)));

    // Asks about the same number again after setting the node. It was accepted a moment ago, so
    // the refusal comes from occupancy alone.
    socket.connectedNodeID = nodeID;
    EXPECT_FALSE(socket.isAvailable());
    EXPECT_FALSE(socket.canAccept(NodeType::number()));
}

TEST(Socket, HashFollowsEquality)
{
    // Both ids differ from the shared ones only in the last hex digit, so a hash that left out the
    // final byte would treat them as the same.
    const Uuid otherNodeID = *Uuid::fromString("AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEF");
    const Uuid otherSocketID = *Uuid::fromString("11111111-2222-4333-8444-555555555556");
    using T = SocketType;
    using P = SocketPosition;
    // Each row changes one member of the empty or the occupied socket. The rows made again are
    // separate but equal values, which must hash alike.
    testing::expectHashFollowsEquality<Socket>({
        {"empty", {socketID, T::expression, P::left, std::nullopt}},
        {"empty, made again", {socketID, T::expression, P::left, std::nullopt}},
        {"another id", {otherSocketID, T::expression, P::left, std::nullopt}},
        {"another type", {socketID, T::number, P::left, std::nullopt}},
        {"another side", {socketID, T::expression, P::right, std::nullopt}},
        {"occupied", {socketID, T::expression, P::left, nodeID}},
        {"occupied, made again", {socketID, T::expression, P::left, nodeID}},
        {"occupied by another node", {socketID, T::expression, P::left, otherNodeID}},
    });
}

} // namespace
} // namespace quorvane
