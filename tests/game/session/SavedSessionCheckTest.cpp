// SPDX-License-Identifier: GPL-3.0-or-later
// Saved sessions as a progress file holds them, damaged in each way that
// once opened as an empty workspace with no word, and one too large to open.
#include "game/session/SavedSessionCheck.h"

#include "game/session/SessionTestSupport.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/workspace/WorkspaceTestSupport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace quorvane {
namespace {

using testing::idFor;
using testing::SessionFixture;

// A saved rule "x >= 3": Color <- Greater Than Or Equal <- (Variable X, Number).
const Uuid rule = idFor(0x01);
const Uuid comparison = idFor(0x02);
const Uuid x = idFor(0x03);

// The constructor puts the whole rule into the inherited session, so each test begins with four
// blocks joined by three connections, and the damage goes into a copy of it.
class SavedSessionCheckTest : public ::testing::Test, protected SessionFixture {
protected:
    SavedSessionCheckTest()
    {
        // The comparison is placed first because the connections on both sides of it need its id.
        // Input 0 takes the variable and input 1 the number. The Number block gets no fixed id,
        // since no case has to name it.
        const Uuid compared = place("Greater Than Or Equal", {100, 190}, comparison);
        connect(place("Variable X", {40, 280}, x), compared, 0);
        connect(placeNumber(3, {160, 280}), compared, 1);
        connect(compared, place("Color", {100, 100}, rule), 0);
    }

    // The session as the file holds it after the damage, read back as the
    // progress store reads it.
    PlayerLastSession saved(const std::function<void(WorkspaceModel&)>& damageModel,
                            const std::function<void(Json&)>& damageFile)
    {
        // The JSON round trip yields a model that shares no block objects with the fixture, so a
        // damage step such as setParent cannot alter the session's own workspace.
        WorkspaceModel model = *SceneViewModel::jsonRoundTrip(workspace());
        damageModel(model);
        // Damage to the model has to come before encoding and damage to the file after it: a key
        // given twice can be written in JSON, but not held by the model.
        Json json = encodeJson(PlayerLastSession{"ch1-l02", 1, "Level", std::move(model), SaveStamp{}});
        damageFile(json);
        return decodeJsonText<PlayerLastSession>(json.dump());
    }
    bool opens(const PlayerLastSession& session)
    {
        return SavedSessionCheck::canOpen(session, controller().blockDefinitions().get());
    }
    // Unconnected Number blocks, each as the palette drops one.
    void addNumbers(WorkspaceModel& model, std::size_t count)
    {
        // Each block gets a random id so that none takes another's place and the count comes out
        // exact. The rule has 4 blocks, so the case that must fail adds maxBlocks - 3 and ends one
        // over the limit, while its neighbour adds maxBlocks - 4 and ends right on it.
        for (std::size_t i = 0; i < count; ++i)
            model.addBlock(std::make_shared<WorkspaceBlock>(Uuid::random(), definition("Number").id(), Point{},
                                                            std::nullopt, std::nullopt, std::nullopt));
    }
};

TEST_F(SavedSessionCheckTest, ASessionThatCannotOpenAsSavedIsToldApartFromOneThatCan)
{
    // The generic parameter lets one lambda fill either column, the one taking a WorkspaceModel
    // and the one taking a Json.
    const auto intact = [](auto&) {};
    const struct {
        const char* name;
        std::function<void(WorkspaceModel&)> damageModel;
        std::function<void(Json&)> damageFile;
        bool opens;
    } cases[] = {
        {"parent links in a circle", [](WorkspaceModel& m) { m.setParent(rule, x, Point{}); }, intact, false},
        {"a block that is its own parent", [](WorkspaceModel& m) { m.setParent(rule, rule, Point{}); }, intact, false},
        {"a child of a missing block", [](WorkspaceModel& m) { m.setParent(x, idFor(0x55), Point{}); }, intact, false},
        {"a connection from a missing block",
         [](WorkspaceModel& m) {
             // The altered copy gets an id of its own, so the sound connection into the Color
             // block stays beside it and the unknown source block is the one fault.
             BlockConnection c = m.filterConnections([](const BlockConnection& c) { return c.toBlockID == rule; }).at(0);
             c.id = idFor(0x78);
             c.fromBlockID = idFor(0x79);
             m.addConnection(c);
         },
         intact, false},
        {"a connection cycle: the comparison feeds its own input",
         [](WorkspaceModel& m) {
             // This connection leaves the comparison, so its fromSocketID is the comparison's
             // output. The next one enters the comparison, so its toSocketID is one of its inputs.
             // Joining the two makes a loop of one block without touching any parent link.
             BlockConnection c = m.filterConnections([](const BlockConnection& c) { return c.toBlockID == rule; }).at(0);
             BlockConnection back =
                 m.filterConnections([](const BlockConnection& c) { return c.toBlockID == comparison; }).at(0);
             m.addConnection({idFor(0x7A), comparison, c.fromSocketID, comparison, back.toSocketID});
         },
         intact, false},
        // Reading keeps the later one, and the workspace still fits together.
        {"a block's key given twice, for the block at two places",
         [](WorkspaceModel&) {},
         [](Json& json) {
             // The encoded blocks are a flat array in which a key is followed by its block. Both
             // parts are copied before the appending starts, because push_back may move the
             // elements and leave references to them dangling.
             Json& blocks = json["workspace"]["blocks"];
             const Json key = blocks[0];
             Json moved = blocks[1];
             moved["_position"] = Json::array({500, 500});
             blocks.push_back(key);
             blocks.push_back(moved);
         },
         false},
        {"more blocks than any level needs, many times over",
         [this](WorkspaceModel& m) { addNumbers(m, SavedSessionCheck::maxBlocks - m.blocks.size() + 1); }, intact,
         false},
        {"as many blocks as may open", [this](WorkspaceModel& m) { addNumbers(m, SavedSessionCheck::maxBlocks - m.blocks.size()); },
         intact, true},
        {"undamaged", [](WorkspaceModel&) {}, intact, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(opens(saved(c.damageModel, c.damageFile)), c.opens);
    }
}

} // namespace
} // namespace quorvane
