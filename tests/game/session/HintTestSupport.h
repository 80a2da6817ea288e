// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Diagnostics.h"
#include "core/Scheduler.h"
#include "editor/WorkspaceControllerTestSupport.h"
#include "game/session/HintResult.h"
#include "game/session/SceneViewModel.h"
#include "game/solutions/WorkspaceBlueprint.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

namespace quorvane {

// Spells out every field when a hint comparison fails.
inline void PrintTo(const HintResult& hint, std::ostream* stream)
{
    *stream << "{" << hint.kind << ", \"" << hint.message << "\", name ";
    if (hint.blockDefinitionName)
        *stream << '"' << *hint.blockDefinitionName << '"';
    else
        *stream << "none";
    *stream << ", socket ";
    if (hint.targetSocket)
        *stream << hint.targetSocket->blockID << "/" << hint.targetSocket->socketID;
    else
        *stream << "none";
    *stream << ", highlight ";
    if (hint.highlightBlockID)
        *stream << *hint.highlightBlockID;
    else
        *stream << "none";
    *stream << "}";
}

namespace testing {

// A game session over the built-in blocks whose player workspace is written
// as a blueprint and built through the editor's own operations, keeping each
// block's id under its key so expectations can name the player's blocks.
class HintSession {
    // Keeps the controller's connection lines out of the test log; declared
    // first, so it outlives the session.
    Diagnostics::ScopedSink quiet_{[](std::string_view) {}};

public:
    HintSession() { session.controller().setBlockDefinitions(ControllerFixture::allDefinitions()); }

    // Drops each block with a fresh node, sets its value as the value picker
    // does, then plugs the children in, in list order.
    void build(const WorkspaceBlueprint& workspace)
    {
        WorkspaceController& controller = session.controller();
        for (const WorkspaceBlueprint::BlockSpec& spec : workspace.blocks) {
            const BlockDefinition& definition = definitionNamed(spec.definitionName);
            const AnyASTNode node = definition.makeASTNode();
            const Uuid id = Uuid::random();
            controller.notifyASTNodeChanged(node);
            controller.addBlock(
                std::make_shared<WorkspaceBlock>(id, definition.id(), spec.position, node.id(), std::nullopt, std::nullopt));
            blockByKey_[spec.key] = id;
            if (!spec.value)
                continue;
            if (const double* number = std::get_if<double>(&*spec.value))
                ASSERT_TRUE(controller.setNumberValue(id, *number)) << spec.key;
            else
                ASSERT_TRUE(controller.setColorValue(id, std::get<BasicColor>(*spec.value))) << spec.key;
        }
        for (const WorkspaceBlueprint::ConnectionSpec& link : workspace.connections) {
            const Uuid child = id(link.fromKey);
            const Uuid parent = id(link.toKey);
            ASSERT_TRUE(controller.createConnection(child, *definitionOf(child).outputSocket(), parent,
                                                    definitionOf(parent).inputSockets().at(link.toInputIndex)))
                << link.fromKey << " into " << link.toKey;
        }
    }

    Uuid id(const std::string& key) const { return blockByKey_.at(key); }

    // The player block's input socket by its index in the definition.
    SocketTarget socket(const std::string& key, std::size_t inputIndex) const
    {
        return {id(key), definitionOf(id(key)).inputSockets().at(inputIndex).id};
    }

    // A fresh request for the level: any held hint is cleared first.
    std::optional<HintResult> requestHint(std::string_view levelID)
    {
        session.setActiveHint(std::nullopt);
        session.requestHint(levelID);
        return session.activeHint().get();
    }

    const BlockDefinition& definitionNamed(std::string_view name) const
    {
        for (const auto& [id, definition] : session.controller().blockDefinitions().get()) {
            if (definition.name() == name)
                return definition;
        }
        throw std::invalid_argument("no block named " + std::string(name));
    }

    const BlockDefinition& definitionOf(const Uuid& blockID) const
    {
        const WorkspaceController& controller = session.controller();
        return controller.blockDefinitions().get().at(controller.workspace().get().block(blockID)->definitionID());
    }

    ManualScheduler scheduler;
    SceneViewModel session{scheduler};

private:
    std::map<std::string, Uuid> blockByKey_;
};

} // namespace testing
} // namespace quorvane
