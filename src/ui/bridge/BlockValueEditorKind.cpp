// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bridge/BlockValueEditorKind.h"

#include "core/catalogue/BlockDefinition.h"

namespace quorvane {

// Maps a block definition to the value editor it gets, by the type of node it creates, and names
// that editor as text; a value outside the enumerators gives an empty name.
std::string_view rawValue(BlockValueEditorKind kind)
{
    switch (kind) {
    case BlockValueEditorKind::number:
        return "number";
    case BlockValueEditorKind::color:
        return "color";
    }
    return {};
}

std::optional<BlockValueEditorKind> valueEditorKind(const BlockDefinition& definition)
{
    if (definition.astNode() == NodeType::number())
        return BlockValueEditorKind::number;
    if (definition.astNode() == NodeType::color())
        return BlockValueEditorKind::color;
    return std::nullopt;
}

} // namespace quorvane
