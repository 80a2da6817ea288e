// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/JSONSerializer.h"

#include "core/DecodingError.h"
#include "core/JsonWriter.h"
#include "core/expression/ExpressionTreeBuilders.h"
#include "core/workspace/RichWorkspace.h"
#include "core/workspace/WorkspaceTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

namespace quorvane::testing {
namespace {

// Parsed text with the collections that have no order of their own put in
// one: the three maps and every socket map (flat [id, value, ...] arrays)
// become objects keyed by id, and the root ids are sorted. Two documents with
// the same content then compare equal however their maps iterate.
nlohmann::json canonical(std::string_view text)
{
    // The parse throws on text that is not JSON, so broken output ends a test with an exception
    // before any comparison is made.
    nlohmann::json json = nlohmann::json::parse(text);
    const auto flatMapAsObject = [](const nlohmann::json& flat) {
        nlohmann::json object = nlohmann::json::object();
        // The flat array ["a", 1, "b", 2] becomes {"a": 1, "b": 2}, and an empty array becomes an
        // empty object. Testing index + 1 keeps the value's read inside the array.
        for (std::size_t index = 0; index + 1 < flat.size(); index += 2)
            object[flat[index].get<std::string>()] = flat[index + 1];
        return object;
    };
    // This has to run before the loop over the blocks. Iterating an object yields its values, the
    // blocks themselves, while the flat array would also yield the id strings, which cannot be
    // indexed by "_blockPosition".
    for (const char* key : {"blocks", "connections", "astNodes"})
        json[key] = flatMapAsObject(json[key]);
    for (auto& block : json["blocks"])
        block["_blockPosition"]["socketsPositions"] = flatMapAsObject(block["_blockPosition"]["socketsPositions"]);
    // Only the order of the root ids is levelled: a missing or repeated id still makes two
    // documents differ.
    std::sort(json["rootNodeIDs"].begin(), json["rootNodeIDs"].end());
    return json;
}

// The text is compared as it stands, without canonical(), so layout counts too: all four keys
// appear even with nothing in them, maps are [] and not {}, and no newline follows the closing
// brace.
TEST(JSONSerializerTest, EmptyWorkspaceIsFourSortedEmptyCollections)
{
    EXPECT_EQ(JSONSerializer::serialize(WorkspaceModel{}),
              "{\n"
              "  \"astNodes\" : [],\n"
              "  \"blocks\" : [],\n"
              "  \"connections\" : [],\n"
              "  \"rootNodeIDs\" : []\n"
              "}");
}

// One entry in each map, so the text has exactly one order to check against:
// keys sorted at every depth, two spaces per level, " : " between key and value.
TEST(JSONSerializerTest, WritesSortedKeysAtEveryDepthWithTwoSpaceIndent)
{
    WorkspaceModel workspace;
    // The two empty optionals must leave no key in the text at all, not a null. The whole
    // coordinate 10 is expected as 10.0, beside 20.5.
    workspace.addBlock(makeBlock(idFor(1), Point{10, 20.5}, std::nullopt, std::nullopt, idFor(4)));
    // Each of the five ids has its own byte pattern, so two swapped fields would show in the text.
    // Block 6 is not in the workspace, and the connection is still expected to be written in full.
    workspace.addConnection({idFor(3), idFor(1), idFor(5), idFor(6), idFor(7)});
    // The node's id is expected three times: as the map key, in the envelope and inside nodeData.
    workspace.setASTNode(number(2.5, idFor(4)));
    workspace.addRootNodeID(idFor(4));

    EXPECT_EQ(JSONSerializer::serialize(workspace), R"({
  "astNodes" : [
    "04040404-0404-0404-0404-040404040404",
    {
      "id" : "04040404-0404-0404-0404-040404040404",
      "nodeData" : {
        "id" : "04040404-0404-0404-0404-040404040404",
        "value" : 2.5
      },
      "nodeType" : {
        "number" : {}
      }
    }
  ],
  "blocks" : [
    "01010101-0101-0101-0101-010101010101",
    {
      "_$observationRegistrar" : {},
      "_astNodeID" : "04040404-0404-0404-0404-040404040404",
      "_blockPosition" : {
        "frame" : [
          [
            0.0,
            0.0
          ],
          [
            0.0,
            0.0
          ]
        ],
        "socketsPositions" : []
      },
      "_isHovered" : false,
      "_position" : [
        10.0,
        20.5
      ],
      "definitionID" : "DDDDDDDD-DDDD-DDDD-DDDD-DDDDDDDDDDDD",
      "id" : "01010101-0101-0101-0101-010101010101"
    }
  ],
  "connections" : [
    "03030303-0303-0303-0303-030303030303",
    {
      "fromBlockID" : "01010101-0101-0101-0101-010101010101",
      "fromSocketID" : "05050505-0505-0505-0505-050505050505",
      "id" : "03030303-0303-0303-0303-030303030303",
      "toBlockID" : "06060606-0606-0606-0606-060606060606",
      "toSocketID" : "07070707-0707-0707-0707-070707070707"
    }
  ],
  "rootNodeIDs" : [
    "04040404-0404-0404-0404-040404040404"
  ]
})");
}

TEST(JSONSerializerTest, WritesTheWorkspacesOwnFormAndNothingMore)
{
    const WorkspaceModel workspace = richWorkspace();
    // Both sides are parsed and put in order first, so indentation and map order do not count
    // here, but a key added, lost or changed by the serializer does.
    EXPECT_EQ(canonical(JSONSerializer::serialize(workspace)), canonical(dumpJson(encodeJson(workspace))));
}

TEST(JSONSerializerTest, WorkspaceReadsBackEqual)
{
    const WorkspaceModel original = richWorkspace();
    const std::string text = JSONSerializer::serialize(original);

    const WorkspaceModel copy = JSONSerializer::deserialize(text);

    // Equality of the models depends on what their operator== compares; the check after it
    // compares what is written. That one needs canonical(), because the maps of the copy may
    // iterate in another order than those of the original.
    EXPECT_EQ(copy, original);
    EXPECT_EQ(canonical(JSONSerializer::serialize(copy)), canonical(text));
}

TEST(JSONSerializerTest, NumberWithoutJsonFormFailsToSerialize)
{
    WorkspaceModel workspace;
    // JSON has no literal for infinity, and nlohmann's dump would write null in its place. The
    // test demands an exception instead, so that the value is not silently lost on saving.
    workspace.setASTNode(number(std::numeric_limits<double>::infinity(), idFor(4)));
    EXPECT_THROW(JSONSerializer::serialize(workspace), EncodingError);
}

TEST(JSONSerializerTest, MalformedInputFailsWithTheReason)
{
    // The quotes are part of the string, so it can be spliced into the last case both as a map key
    // and as an id value.
    const std::string node = R"("04040404-0404-0404-0404-040404040404")";
    // The path names the place where reading stopped, with "(root)" for the document itself. In
    // the last case astNodes[0] is the id and astNodes[1] the node, because maps are flat arrays;
    // its type says number, which needs a "value", but its data only has a "name".
    const struct {
        const char* name;
        std::string text;
        DecodingError::Kind kind;
        const char* path;
    } cases[] = {
        {"EmptyText", "", DecodingError::Kind::dataCorrupted, "(root)"},
        {"NotJson", R"({"blocks" : [)", DecodingError::Kind::dataCorrupted, "(root)"},
        {"AnotherShape", "[1, 2]", DecodingError::Kind::typeMismatch, "(root)"},
        {"MissingKey", R"({"blocks" : [], "connections" : [], "astNodes" : []})", DecodingError::Kind::keyNotFound,
         "rootNodeIDs"},
        {"NodeTypeAndDataDisagree",
         R"({"blocks" : [], "connections" : [], "rootNodeIDs" : [], "astNodes" : [)" + node + R"(, {"id" : )" + node
             + R"(, "nodeType" : {"number" : {}}, "nodeData" : {"id" : )" + node + R"(, "name" : "x"}}]})",
         DecodingError::Kind::keyNotFound, "astNodes[1].nodeData.value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            JSONSerializer::deserialize(c.text);
            // Reached only when the bad text was accepted. An exception of another type is not
            // caught below, and GoogleTest then reports it as a failure.
            ADD_FAILURE() << "read without error";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), c.kind) << error.what();
            EXPECT_EQ(error.codingPath().toString(), c.path) << error.what();
            // Only the presence of a description is required, so its wording can change freely.
            EXPECT_FALSE(error.description().empty());
        }
    }
}

} // namespace
} // namespace quorvane::testing
