// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/workspace/WorkspaceModel.h"

#include "core/DecodingTestSupport.h"
#include "WorkspaceTestSupport.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quorvane {
namespace {

using testing::idFor;
using testing::makeBlock;

// Checks how a workspace document is written to JSON and read back: the exact text of an empty
// document, a full round trip, the kind and path of reading errors, and the deviations that
// reading accepts. The fixed identifiers below feed twoBlockDocument, the sample with values in
// its saved properties; twoBlockJson cuts it down to one block and one node, which makes paths
// such as blocks[1] predictable. The two table tests take a fresh twoBlockJson for each case,
// change it, dump it to text and decode that text, so no case sees the changes of another.
const Uuid parentID = idFor(0x10);
const Uuid childID = idFor(0x11);
const Uuid parentSocket = idFor(0x21);
const Uuid otherSocket = idFor(0x22);
const Uuid childOutput = idFor(0x2F);
const Uuid connectionID = idFor(0x31);
const Uuid parentNode = idFor(0x40);
const Uuid childNode = idFor(0x41);

// A parent with a child in one of its sockets; the parent was last seen
// hovered over its free socket.
WorkspaceModel twoBlockDocument()
{
    WorkspaceModel model;
    // 0.1 + 0.2 is not the double 0.3 but 0.30000000000000004, so a writer that shortens its
    // digits would fail the exact comparison after a round trip.
    const auto parent = makeBlock(parentID, Point{0.1 + 0.2, -7.25}, std::nullopt, std::nullopt, parentNode);
    parent->blockPosition().set(
        BlockPosition{Rect(10, 20, 120, 60), {{parentSocket, Rect(15, 25, 30, 20)}, {otherSocket, Rect(60, 25, 30, 20)}}});
    parent->isHovered().set(true);
    parent->hoveredSocket().set(otherSocket);
    model.addBlock(parent);
    // One third has no finite decimal form, which puts the relative position to the same test of
    // digits as the parent's x.
    model.addBlock(makeBlock(childID, Point{40, 50}, parentID, Point{1.0 / 3.0, 5}, childNode));
    // Runs from the child's output to the parent's socket. twoBlockJson relies on this entry
    // staying in the model after the child is taken out.
    model.addConnection({connectionID, childID, childOutput, parentID, parentSocket});
    model.setASTNode(AnyASTNode(NumberNode{parentNode, 2.5}));
    // Too small for a float or for fixed decimals: either would turn it into zero.
    model.setASTNode(AnyASTNode(NumberNode{childNode, -1e-300}));
    model.addRootNodeID(parentNode);
    return model;
}

// Compares property by property because equality of two models looks at block identifiers only,
// and would not notice a lost position or hover mark.
void expectSameSavedState(const WorkspaceBlock& copy, const WorkspaceBlock& original)
{
    // Must be two objects: if the copy held the original's block, the comparisons below would
    // compare that block with itself and prove nothing.
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.id(), original.id());
    EXPECT_EQ(copy.definitionID(), original.definitionID());
    EXPECT_EQ(copy.position().get(), original.position().get());
    EXPECT_EQ(copy.astNodeID().get(), original.astNodeID().get());
    EXPECT_EQ(copy.parentBlockID().get(), original.parentBlockID().get());
    EXPECT_EQ(copy.relativePosition().get(), original.relativePosition().get());
    EXPECT_EQ(copy.blockPosition().get(), original.blockPosition().get());
    EXPECT_EQ(copy.isHovered().get(), original.isHovered().get());
    EXPECT_EQ(copy.hoveredSocket().get(), original.hoveredSocket().get());
}

TEST(WorkspaceModelJson, EmptyDocumentWritesFourEmptyArrays)
{
    // Compares raw text, so the order of the four keys and the absence of spaces are fixed as
    // well.
    EXPECT_EQ(encodeJsonText(WorkspaceModel{}), R"({"blocks":[],"connections":[],"astNodes":[],"rootNodeIDs":[]})");
    EXPECT_TRUE(decodeJsonText<WorkspaceModel>(R"({"blocks":[],"connections":[],"astNodes":[],"rootNodeIDs":[]})")
                    .blocks.empty());
}

TEST(WorkspaceModelJson, RoundTripKeepsEverySavedPropertyInNewBlocks)
{
    const WorkspaceModel original = twoBlockDocument();
    const std::string text = encodeJsonText(original);
    const WorkspaceModel copy = decodeJsonText<WorkspaceModel>(text);

    EXPECT_EQ(copy, original);
    ASSERT_EQ(copy.blocks.size(), 2u);
    for (const auto& [key, block] : original.blocks) {
        SCOPED_TRACE(key.toString());
        // Stops the test before at() below would throw for a missing key.
        ASSERT_TRUE(copy.blocks.contains(key));
        expectSameSavedState(*copy.blocks.at(key), *block);
    }
    EXPECT_EQ(copy.connections, original.connections);
    ASSERT_EQ(copy.astNodes.size(), 2u);
    EXPECT_EQ(copy.astNode(childNode)->asNumber()->value, -1e-300);
    EXPECT_EQ(copy.rootNodeIDs, original.rootNodeIDs);

    // The copy shares nothing: a second reading of the same text, and the
    // original, are untouched by an edit of the first reading.
    const WorkspaceModel second = decodeJsonText<WorkspaceModel>(text);
    // A plain copy of a model shares its block objects, so this edit also moves the child in copy.
    // That is why the checks below look at second and original, not at copy.
    WorkspaceModel edited = copy;
    edited.setBlockPosition(childID, {999, 999});
    EXPECT_EQ(second.block(childID)->position().get(), (Point{40, 50}));
    EXPECT_EQ(original.block(childID)->position().get(), (Point{40, 50}));
}

// The valid document as JSON, so that each case damages exactly one thing.
// Each map holds one entry, so its value is element 1 of the flat array.
Json twoBlockJson()
{
    WorkspaceModel model = twoBlockDocument();
    // Takes out the block alone. The connection stays and still names the child, which gives the
    // cases a connections[1] to damage; reading accepts a connection whose block is absent.
    model.takeBlock(childID);
    // With two entries, the node found at astNodes[1] would depend on the order of the map.
    model.astNodes.erase(childNode);
    return encodeJson(model);
}

TEST(WorkspaceModelJson, ReadingFailsAsAWholeAtTheFirstProblem)
{
    using Kind = DecodingError::Kind;
    // damage edits the document in place; path is where the reader must report the problem. For a
    // missing key the path includes that key, while an array of odd length is reported at the
    // array itself, without an index.
    struct Case {
        const char* name;
        std::function<void(Json&)> damage;
        Kind kind;
        const char* path;
    };
    // The kinds follow one scheme: an absent key is keyNotFound, a null where a value is required
    // is valueNotFound, a wrong JSON type is typeMismatch, and the right type with unusable
    // content is dataCorrupted. So the number 7 as an identifier is a typeMismatch, but the string
    // "parent" is dataCorrupted.
    const Case cases[] = {
        {"document without rootNodeIDs", [](Json& j) { j.erase("rootNodeIDs"); }, Kind::keyNotFound, "rootNodeIDs"},
        {"null rootNodeIDs", [](Json& j) { j["rootNodeIDs"] = nullptr; }, Kind::valueNotFound, "rootNodeIDs"},
        {"blocks as an object", [](Json& j) { j["blocks"] = Json::object(); }, Kind::typeMismatch, "blocks"},
        {"odd blocks array", [](Json& j) { j["blocks"].push_back(parentID.toString()); }, Kind::dataCorrupted,
         "blocks"},
        {"block key that is no identifier", [](Json& j) { j["blocks"][0] = "parent"; }, Kind::dataCorrupted,
         "blocks[0]"},
        {"null block", [](Json& j) { j["blocks"][1] = nullptr; }, Kind::valueNotFound, "blocks[1]"},
        {"block without definitionID", [](Json& j) { j["blocks"][1].erase("definitionID"); }, Kind::keyNotFound,
         "blocks[1].definitionID"},
        {"null block position", [](Json& j) { j["blocks"][1]["_position"] = nullptr; }, Kind::valueNotFound,
         "blocks[1]._position"},
        {"block without _isHovered", [](Json& j) { j["blocks"][1].erase("_isHovered"); }, Kind::keyNotFound,
         "blocks[1]._isHovered"},
        {"_isHovered as a number", [](Json& j) { j["blocks"][1]["_isHovered"] = 1; }, Kind::typeMismatch,
         "blocks[1]._isHovered"},
        {"block without _blockPosition", [](Json& j) { j["blocks"][1].erase("_blockPosition"); },
         Kind::keyNotFound, "blocks[1]._blockPosition"},
        {"odd socket frame array",
         [](Json& j) { j["blocks"][1]["_blockPosition"]["socketsPositions"].push_back(otherSocket.toString()); },
         Kind::dataCorrupted, "blocks[1]._blockPosition.socketsPositions"},
        {"socket frame as an object",
         [](Json& j) { j["blocks"][1]["_blockPosition"]["socketsPositions"][1] = Json::object(); },
         Kind::typeMismatch, "blocks[1]._blockPosition.socketsPositions[1]"},
        {"connection without fromSocketID", [](Json& j) { j["connections"][1].erase("fromSocketID"); },
         Kind::keyNotFound, "connections[1].fromSocketID"},
        {"node envelope without nodeType", [](Json& j) { j["astNodes"][1].erase("nodeType"); }, Kind::keyNotFound,
         "astNodes[1].nodeType"},
        {"root id that is no identifier", [](Json& j) { j["rootNodeIDs"][0] = 7; }, Kind::typeMismatch,
         "rootNodeIDs[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json json = twoBlockJson();
        c.damage(json);
        const auto error = testing::decodingErrorOf<WorkspaceModel>(dumpJson(json));
        // Without an error there is nothing to dereference below. A failure here leaves the whole
        // test, so later cases do not run.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind(), c.kind);
        EXPECT_EQ(error->codingPath().toString(), c.path);
    }
}

TEST(WorkspaceModelJson, ReadingToleratesWhatCarriesNoState)
{
    // change receives only the JSON of the single block, and check receives the same block after
    // decoding.
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        std::function<void(const WorkspaceBlock&)> check;
    };
    const Case cases[] = {
        {"no observation registrar", [](Json& block) { block.erase("_$observationRegistrar"); },
         [](const WorkspaceBlock& b) { EXPECT_TRUE(b.isHovered().get()); }},
        {"any value as observation registrar", [](Json& block) { block["_$observationRegistrar"] = 42; },
         [](const WorkspaceBlock& b) { EXPECT_TRUE(b.isHovered().get()); }},
        {"null optionals read as none",
         [](Json& block) {
             // Null is accepted for these four, unlike _position, where it is an error. The sample
             // block has a node and a hovered socket, so for those two the null replaces a real
             // value.
             block["_astNodeID"] = nullptr;
             block["_parentBlockID"] = nullptr;
             block["_relativePosition"] = nullptr;
             block["_hoveredSocket"] = nullptr;
         },
         [](const WorkspaceBlock& b) {
             EXPECT_EQ(b.astNodeID().get(), std::nullopt);
             EXPECT_EQ(b.parentBlockID().get(), std::nullopt);
             EXPECT_EQ(b.relativePosition().get(), std::nullopt);
             EXPECT_EQ(b.hoveredSocket().get(), std::nullopt);
         }},
        {"unknown keys", [](Json& block) { block["_futureField"] = Json::array({1, 2}); },
         [](const WorkspaceBlock& b) { EXPECT_EQ(b.hoveredSocket().get(), otherSocket); }},
        {"empty socket map", [](Json& block) { block["_blockPosition"]["socketsPositions"] = Json::array(); },
         [](const WorkspaceBlock& b) { EXPECT_TRUE(b.blockPosition().get().socketsPositions.empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json json = twoBlockJson();
        // Element 0 is the key and element 1 the block, here the parent, since twoBlockJson took
        // the child out.
        c.change(json["blocks"][1]);
        const WorkspaceModel model = decodeJsonText<WorkspaceModel>(dumpJson(json));
        ASSERT_NE(model.block(parentID), nullptr);
        c.check(*model.block(parentID));
    }
}

TEST(WorkspaceModelJson, AMapKeyThatDiffersFromTheBlockIdIsKeptAsWritten)
{
    Json json = twoBlockJson();
    // Replaces the map key only; the identifier inside the block in element 1 stays parentID.
    json["blocks"][0] = childID.toString();
    const WorkspaceModel model = decodeJsonText<WorkspaceModel>(dumpJson(json));
    ASSERT_TRUE(model.blocks.contains(childID));
    // After reading, code must not assume that a key in blocks equals the id() of the block stored
    // under it.
    EXPECT_EQ(model.blocks.at(childID)->id(), parentID);
}

} // namespace
} // namespace quorvane
