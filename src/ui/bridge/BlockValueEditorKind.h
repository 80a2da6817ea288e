// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace quorvane {

class BlockDefinition;

// Which value editor a placed block gets from the value picker.
enum class BlockValueEditorKind {
    number,
    color,
};

// The case name, "number" or "color": the form the QML views take.
std::string_view rawValue(BlockValueEditorKind kind);

// number for a definition that creates a Number node, color for one that
// creates a Color node; nothing for every other block, which has no value to
// pick.
std::optional<BlockValueEditorKind> valueEditorKind(const BlockDefinition& definition);

} // namespace quorvane
