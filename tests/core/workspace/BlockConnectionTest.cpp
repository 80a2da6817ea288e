// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/workspace/BlockConnection.h"

#include "WorkspaceTestSupport.h"
#include "core/DecodingTestSupport.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using testing::idFor;

// Pins the JSON form of a connection as exact text and its equality as including the id. Each
// identifier repeats its own byte, so two fields written in each other's place would change the
// text, and that same text must decode back to an equal value.
TEST(BlockConnection, WritesAllFiveIdentifiersInFieldOrder)
{
    const BlockConnection connection{idFor(0x01), idFor(0x02), idFor(0x03), idFor(0x04), idFor(0x05)};
    const std::string text = encodeJsonText(connection);
    EXPECT_EQ(text, R"({"id":"01010101-0101-0101-0101-010101010101",)"
                    R"("fromBlockID":"02020202-0202-0202-0202-020202020202",)"
                    R"("fromSocketID":"03030303-0303-0303-0303-030303030303",)"
                    R"("toBlockID":"04040404-0404-0404-0404-040404040404",)"
                    R"("toSocketID":"05050505-0505-0505-0505-050505050505"})");
    EXPECT_EQ(decodeJsonText<BlockConnection>(text), connection);

    // Four of the five keys are present, so the failure can come only from the absent
    // fromSocketID, which the error's description has to mention.
    const auto missing = testing::decodingErrorOf<BlockConnection>(
        R"({"id":"01010101-0101-0101-0101-010101010101","fromBlockID":"02020202-0202-0202-0202-020202020202",)"
        R"("toBlockID":"04040404-0404-0404-0404-040404040404","toSocketID":"05050505-0505-0505-0505-050505050505"})");
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->kind(), DecodingError::Kind::keyNotFound);
    EXPECT_NE(missing->description().find("fromSocketID"), std::string::npos);
}

TEST(BlockConnection, ConnectionsDifferingOnlyInIdAreUnequal)
{
    const BlockConnection first{idFor(0x01), idFor(0x02), idFor(0x03), idFor(0x04), idFor(0x05)};
    BlockConnection second = first;
    // Both blocks and both sockets stay equal, which leaves the id as the only possible source of
    // inequality.
    second.id = idFor(0x09);
    EXPECT_NE(first, second);
}

} // namespace
} // namespace quorvane
