// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bridge/BlockDefinitionData.h"

#include "ui/bridge/BlockFace.h"
#include "ui/bridge/ModelConversions.h"

#include "core/catalogue/BlockDefinition.h"
#include "core/expression/NodeType.h"

#include <optional>

namespace quorvane {
namespace {

// Passes the length along because a string_view need not end in a null character. The text is
// copied, so a view of a temporary string is fine as an argument.
QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Turns a socket's index, as the face gives it, into slot data. No index gives the default value,
// whose present is false.
BlockSlotData slotData(const BlockDefinition& definition, std::optional<std::size_t> index)
{
    if (!index)
        return {};
    const Socket& socket = definition.inputSockets().at(*index);
    return {true, qText(socket.id.toString()), socket.type == SocketType::boolean};
}

} // namespace

BlockDefinitionData BlockDefinitionData::from(const BlockDefinition& definition)
{
    // The face decides the layout and which input socket goes to which slot; everything else is
    // read from the definition itself.
    const BlockFace face = blockFace(definition);
    BlockDefinitionData data;
    data.id = qText(definition.id().toString());
    data.name = qText(definition.name());
    data.label = qText(definition.label());
    data.color = toQColor(definition.color());
    data.shape = qText(rawValue(definition.shape()));
    data.layout = qText(rawValue(face.layout));
    data.firstSlot = slotData(definition, face.firstSlot);
    data.secondSlot = slotData(definition, face.secondSlot);
    data.takesValue = definition.astNode() == NodeType::number() || definition.astNode() == NodeType::color();
    return data;
}

} // namespace quorvane
