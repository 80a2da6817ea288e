// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Diagnostics.h"
#include "ui/bridge/ModelHeaders.h"
#include "plugins/DefaultBlocks.h"
#include "ui/bridge/ModelConversions.h"

#include <QString>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvane::testing {

// The built-in block definitions, as the game hands them to its controller.
inline WorkspaceController::BlockDefinitions builtInDefinitions()
{
    const DefaultBlocks blocks;
    return {blocks.definitionMap().begin(), blocks.definitionMap().end()};
}

inline const BlockDefinition& definitionNamed(const WorkspaceController& controller, std::string_view name)
{
    for (const auto& [id, definition] : controller.blockDefinitions().get())
        if (definition.name() == name)
            return definition;
    throw std::invalid_argument("no block named " + std::string(name));
}

// Adds a block of the kind with a fresh node, as a drop from the palette does.
inline Uuid placeBlock(WorkspaceController& controller, std::string_view kind, Point position)
{
    const BlockDefinition& definition = definitionNamed(controller, kind);
    const AnyASTNode node = definition.makeASTNode();
    const Uuid id = Uuid::random();
    controller.notifyASTNodeChanged(node);
    controller.addBlock(
        std::make_shared<WorkspaceBlock>(id, definition.id(), position, node.id(), std::nullopt, std::nullopt));
    return id;
}

inline const BlockDefinition& definitionOf(const WorkspaceController& controller, const Uuid& block)
{
    return controller.blockDefinitions().get().at(controller.workspace().get().block(block)->definitionID());
}

inline QString outputSocketText(const WorkspaceController& controller, const Uuid& block)
{
    return toQString(definitionOf(controller, block).outputSocket()->id);
}

inline QString inputSocketText(const WorkspaceController& controller, const Uuid& block, std::size_t index)
{
    return toQString(definitionOf(controller, block).inputSockets().at(index).id);
}

// Keeps the editor's diagnostic lines out of the test log while it lives.
class QuietDiagnostics {
    Diagnostics::ScopedSink sink_{[](std::string_view) {}};
};

} // namespace quorvane::testing
