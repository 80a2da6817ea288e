// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/expression/BasicColor.h"
#include "core/Geometry.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorvane {

// A finished workspace described without identifiers: blocks named by their
// built-in definition, and connections between them by key. It is the form in
// which a level's reference solution is kept until a hint needs it as a real
// workspace. Nothing here is checked against the block catalogue.
struct WorkspaceBlueprint {
    // A Number block's value or a Color block's colour.
    using Value = std::variant<double, BasicColor>;

    struct BlockSpec {
        std::string key;            // unique within one blueprint only
        std::string definitionName; // the `name` of a built-in block definition
        Point position;
        std::optional<Value> value; // present exactly on Number and Color blocks
    };

    struct ConnectionSpec {
        std::string fromKey; // the child, through its output socket
        std::string toKey;   // the parent
        int toInputIndex = 0; // 0 for the left or only operand, 1 for the right one
    };

    // Per rule, the Color block first and then its condition in pre-order.
    std::vector<BlockSpec> blocks;
    // Per rule in post-order, the condition's link to the Color block last:
    // replaying them in order attaches every child only once it is complete.
    std::vector<ConnectionSpec> connections;
};

} // namespace quorvane
