// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Diagnostics.h"
#include "core/Scheduler.h"
#include "game/levels/GameLevel.h"
#include "game/session/SceneViewModel.h"
#include "plugins/DefaultBlocks.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::testing {

// Every level's id, in the game's order, for tests run once per level.
inline std::vector<std::string> allLevelIDs()
{
    std::vector<std::string> ids;
    for (const GameLevel& level : GameLevel::allLevels())
        ids.push_back(level.id);
    return ids;
}

// A level id as a test name ("ch2-l16" -> "ch2l16").
inline std::string levelTestName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    std::erase(name, '-');
    return name;
}

// A session over the built-in blocks with a scheduler the test turns by
// hand, and short ways to put blocks and rules on its workspace through the
// session's controller.
class SessionFixture {
    // Keeps the controller's diagnostic lines out of the test log; declared
    // first, so it outlives the session.
    Diagnostics::ScopedSink quiet_{[](std::string_view) {}};

public:
    SessionFixture()
        : viewModel(std::make_unique<SceneViewModel>(scheduler))
    {
        const DefaultBlocks blocks;
        controller().setBlockDefinitions({blocks.definitionMap().begin(), blocks.definitionMap().end()});
    }

    SceneViewModel& session() { return *viewModel; }
    WorkspaceController& controller() { return viewModel->controller(); }
    const WorkspaceModel& workspace() { return controller().workspace().get(); }

    const BlockDefinition& definition(std::string_view name)
    {
        for (const auto& [id, candidate] : controller().blockDefinitions().get())
            if (candidate.name() == name)
                return candidate;
        throw std::invalid_argument("no block named " + std::string(name));
    }

    // Adds a block of the named kind with a fresh node, as a palette drop does.
    Uuid place(std::string_view name, Point position, Uuid id = Uuid::random())
    {
        const AnyASTNode node = definition(name).makeASTNode();
        controller().notifyASTNodeChanged(node);
        controller().addBlock(
            std::make_shared<WorkspaceBlock>(id, definition(name).id(), position, node.id(), std::nullopt, std::nullopt));
        return id;
    }

    Uuid placeNumber(double value, Point position)
    {
        const Uuid id = place("Number", position);
        controller().setNumberValue(id, value);
        return id;
    }

    bool connect(const Uuid& child, const Uuid& parent, std::size_t socketIndex)
    {
        const WorkspaceModel& model = workspace();
        const auto& definitions = controller().blockDefinitions().get();
        const BlockDefinition& childDefinition = definitions.at(model.block(child)->definitionID());
        const BlockDefinition& parentDefinition = definitions.at(model.block(parent)->definitionID());
        return controller().createConnection(child, *childDefinition.outputSocket(), parent,
                                             parentDefinition.inputSockets().at(socketIndex));
    }

    // A Color block at position painting where x >= threshold, its condition
    // built below it from blocks; returns the Color block.
    Uuid addRuleXAtLeast(BasicColor color, double threshold, Point position, Uuid id = Uuid::random())
    {
        const Uuid rule = place("Color", position, id);
        controller().setColorValue(rule, color);
        const Uuid comparison = place("Greater Than Or Equal", {position.x, position.y + 90});
        connect(place("Variable X", {position.x - 60, position.y + 180}), comparison, 0);
        connect(placeNumber(threshold, {position.x + 60, position.y + 180}), comparison, 1);
        connect(comparison, rule, 0);
        return rule;
    }

    Point position(const Uuid& blockID) { return workspace().block(blockID)->position().get(); }

    ManualScheduler scheduler;
    std::unique_ptr<SceneViewModel> viewModel;
};

} // namespace quorvane::testing
