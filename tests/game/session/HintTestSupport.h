// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/session/HintResult.h"
#include "game/solutions/WorkspaceBlueprint.h"
#include "game/session/SessionTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

namespace quorvane {

// Spells out every field when a hint comparison fails.
inline void PrintTo(const HintResult& hint, std::ostream* stream)
{
    const auto optional = [stream](const auto& value) {
        if (value)
            *stream << *value;
        else
            *stream << "none";
    };
    *stream << "{" << hint.kind << ", \"" << hint.message << "\", name ";
    optional(hint.blockDefinitionName);
    *stream << ", socket ";
    if (hint.targetSocket)
        *stream << hint.targetSocket->blockID << "/" << hint.targetSocket->socketID;
    else
        *stream << "none";
    *stream << ", highlight ";
    optional(hint.highlightBlockID);
    *stream << "}";
}

namespace testing {

// A session whose player workspace is written as a blueprint and built
// through the editor's own operations, keeping each block's id under its key
// so that expectations can name the player's blocks.
class HintSession : public SessionFixture {
public:
    // Drops each block with a fresh node, sets its value as the value picker
    // does, then plugs the children in, in list order.
    void build(const WorkspaceBlueprint& workspace)
    {
        for (const WorkspaceBlueprint::BlockSpec& blockSpec : workspace.blocks) {
            const Uuid id = place(blockSpec.definitionName, blockSpec.position);
            blockByKey_[blockSpec.key] = id;
            if (!blockSpec.value)
                continue;
            if (const double* number = std::get_if<double>(&*blockSpec.value))
                ASSERT_TRUE(controller().setNumberValue(id, *number)) << blockSpec.key;
            else
                ASSERT_TRUE(controller().setColorValue(id, std::get<BasicColor>(*blockSpec.value))) << blockSpec.key;
        }
        for (const WorkspaceBlueprint::ConnectionSpec& link : workspace.connections) {
            ASSERT_TRUE(connect(id(link.fromKey), id(link.toKey), static_cast<std::size_t>(link.toInputIndex)))
                << link.fromKey << " into " << link.toKey;
        }
    }

    Uuid id(const std::string& key) const { return blockByKey_.at(key); }

    // The player block's input socket by its index in the definition.
    SocketTarget socket(const std::string& key, std::size_t inputIndex)
    {
        const Uuid blockID = id(key);
        const Uuid definitionID = workspace().block(blockID)->definitionID();
        return {blockID, controller().blockDefinitions().get().at(definitionID).inputSockets().at(inputIndex).id};
    }

    // A fresh request for the level: any held hint is cleared first.
    std::optional<HintResult> requestHint(std::string_view levelID)
    {
        session().setActiveHint(std::nullopt);
        session().requestHint(levelID);
        return session().activeHint().get();
    }

private:
    std::map<std::string, Uuid> blockByKey_;
};

} // namespace testing
} // namespace quorvane
