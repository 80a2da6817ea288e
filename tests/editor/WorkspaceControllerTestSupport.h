// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Diagnostics.h"
#include "core/workspace/WorkspaceTestSupport.h"
#include "editor/WorkspaceController.h"
#include "plugins/DefaultBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace quorvane::testing {

// A controller over the built-in blocks whose blocks, nodes and connections
// carry short names, so that events and expectations read as text.
class ControllerFixture {
    // Keeps the controller's diagnostic lines out of the test log (declared
    // first, so it outlives the controller); a test that reads them captures
    // them itself.
    Diagnostics::ScopedSink quiet_{[](std::string_view) {}};

public:
    ControllerFixture()
        : controller(WorkspaceModel{}, ViewportState{}, WorkspaceController::defaultViewportSize, allDefinitions())
    {
    }

    static WorkspaceController::BlockDefinitions allDefinitions()
    {
        const DefaultBlocks blocks;
        return {blocks.definitionMap().begin(), blocks.definitionMap().end()};
    }

    const BlockDefinition& definition(std::string_view kind) const
    {
        for (const auto& [id, candidate] : controller.blockDefinitions().get()) {
            if (candidate.name() == kind)
                return candidate;
        }
        throw std::invalid_argument("no block named " + std::string(kind));
    }

    // Adds a block of the kind with a fresh node, as a drop from the palette
    // does; the node is named "<name>.node".
    Uuid place(const std::string& name, std::string_view kind, Point position)
    {
        const AnyASTNode node = definition(kind).makeASTNode();
        const Uuid id = idFor(nextTag_++);
        names_[id] = name;
        names_[node.id()] = name + ".node";
        controller.notifyASTNodeChanged(node);
        controller.addBlock(std::make_shared<WorkspaceBlock>(id, definition(kind).id(), position, node.id(),
                                                             std::nullopt, std::nullopt));
        return id;
    }

    // Seats child in the parent's input socket as a saved document holds it:
    // the parent link with relative position (0, 0), the connection (named
    // "<child>-><parent>") and the child's node in the parent node's slot.
    void seat(const Uuid& child, const Uuid& parent, std::size_t socketIndex)
    {
        const Socket& socket = inputSocket(parent, socketIndex);
        const BlockConnection connection{idFor(nextTag_++), child, outputSocket(child).id, parent, socket.id};
        names_[connection.id] = nameOf(child) + "->" + nameOf(parent);
        controller.modifyWorkspace([&](WorkspaceModel& model) {
            const AnyASTNode parentNode = *model.astNode(*model.block(parent)->astNodeID().get());
            const AnyASTNode childNode = *model.astNode(*model.block(child)->astNodeID().get());
            model.setASTNode(*parentNode.withInput(socket.position, static_cast<std::int64_t>(socketIndex), childNode));
            model.addConnection(connection);
            model.setParent(child, parent, Point{0, 0});
        });
    }

    // Plugs child into the parent's input socket by index through the
    // controller, and names the new connection "<child>-><parent>".
    bool connect(const Uuid& child, const Uuid& parent, std::size_t socketIndex)
    {
        const bool connected = controller.createConnection(child, outputSocket(child), parent,
                                                           inputSocket(parent, socketIndex));
        for (const BlockConnection& connection : connectionsBetween(child, parent))
            names_.try_emplace(connection.id, nameOf(child) + "->" + nameOf(parent));
        return connected;
    }

    WorkspaceModel::Connections connectionsBetween(const Uuid& child, const Uuid& parent) const
    {
        return controller.workspace().get().filterConnections([&](const BlockConnection& connection) {
            return connection.fromBlockID == child && connection.toBlockID == parent;
        });
    }

    const Socket& inputSocket(const Uuid& block, std::size_t index) const
    {
        return definitionOf(block).inputSockets().at(index);
    }
    const Socket& outputSocket(const Uuid& block) const { return *definitionOf(block).outputSocket(); }
    const BlockDefinition& definitionOf(const Uuid& block) const
    {
        return controller.blockDefinitions().get().at(this->block(block)->definitionID());
    }

    std::shared_ptr<WorkspaceBlock> block(const Uuid& id) const { return controller.workspace().get().block(id); }
    Point position(const Uuid& id) const { return block(id)->position().get(); }
    AnyASTNode node(const Uuid& blockID) const
    {
        return *controller.workspace().get().astNode(*block(blockID)->astNodeID().get());
    }
    Uuid nodeID(const Uuid& blockID) const { return *block(blockID)->astNodeID().get(); }

    void name(const Uuid& id, std::string name) { names_[id] = std::move(name); }
    // The name given, else the identifier's first eight characters.
    std::string nameOf(const Uuid& id) const
    {
        const auto found = names_.find(id);
        return found == names_.end() ? id.shortString() : found->second;
    }

    std::string describe(const WorkspaceEvent& event) const
    {
        return std::visit(
            [&](const auto& payload) -> std::string {
                using E = WorkspaceEvent;
                using T = std::decay_t<decltype(payload)>;
                if constexpr (std::is_same_v<T, E::BlockAdded>)
                    return "blockAdded(" + nameOf(payload.blockID) + ")";
                else if constexpr (std::is_same_v<T, E::BlockRemoved>)
                    return "blockRemoved(" + nameOf(payload.blockID) + ")";
                else if constexpr (std::is_same_v<T, E::BlockMoved>)
                    return "blockMoved(" + nameOf(payload.blockID) + " " + text(payload.newPosition) + ")";
                else if constexpr (std::is_same_v<T, E::ConnectionCreated>)
                    return "connectionCreated(" + nameOf(payload.fromBlockID) + "->" + nameOf(payload.toBlockID) + ")";
                else if constexpr (std::is_same_v<T, E::ConnectionRemoved>)
                    return "connectionRemoved(" + nameOf(payload.connectionID) + ")";
                else if constexpr (std::is_same_v<T, E::AstNodeChanged>)
                    return "astNodeChanged(" + nameOf(payload.nodeID) + ")";
                else if constexpr (std::is_same_v<T, E::AstNodeRemoved>)
                    return "astNodeRemoved(" + nameOf(payload.nodeID) + ")";
                else if constexpr (std::is_same_v<T, E::WorkspaceCleared>)
                    return "workspaceCleared";
                else
                    return "batchUpdate";
            },
            event.payload());
    }

    static std::string text(Point point)
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%g,%g", point.x, point.y);
        return buffer;
    }

    WorkspaceController controller;

private:
    std::map<Uuid, std::string> names_;
    std::uint8_t nextTag_ = 1;
};

// Everything observers of the controller hear, in order: "workspace" for
// observers of the document, "workspaceVersion", "astVersion", "connect",
// "disconnect", "blockCount=<n>", "viewport", and each event as the fixture
// describes it.
class Timeline {
public:
    explicit Timeline(ControllerFixture& fixture)
    {
        WorkspaceController& controller = fixture.controller;
        watch(controller.workspace(), [] { return std::string("workspace"); });
        watch(controller.workspaceVersion(), [] { return std::string("workspaceVersion"); });
        watch(controller.astVersion(), [] { return std::string("astVersion"); });
        watch(controller.userConnectCounter(), [] { return std::string("connect"); });
        watch(controller.userDisconnectCounter(), [] { return std::string("disconnect"); });
        watch(controller.blockCount(),
              [&controller] { return "blockCount=" + std::to_string(controller.blockCount().get()); });
        watch(controller.viewport(), [] { return std::string("viewport"); });
        subscriptions_.push_back(controller.eventPublisher().subscribe(
            [this, &fixture](const WorkspaceEvent& event) { entries.push_back(fixture.describe(event)); }));
    }

    std::vector<std::string> entries;

private:
    template<class T, class Describe>
    void watch(const Observed<T>& property, Describe describe)
    {
        subscriptions_.push_back(property.didChange().connect([this, describe] { entries.push_back(describe()); }));
    }

    std::vector<Subscription> subscriptions_;
};

// The diagnostic lines printed while it lives.
class CapturedLines {
public:
    CapturedLines()
        : sink_([this](std::string_view line) { lines.emplace_back(line); })
    {
    }

    std::vector<std::string> lines;

private:
    Diagnostics::ScopedSink sink_;
};

} // namespace quorvane::testing
