// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/SocketPosition.h"

#include "core/JsonEnumCoding.h"

namespace quorvane {
namespace {

// One table pairs each side of a block with its text, and it serves the lookups in both directions
// as well as JSON reading and writing. Changing a text here therefore changes the written form
// too, and JSON holding the former text would no longer match.
constexpr std::array<EnumName<SocketPosition>, 4> socketPositionNames{{
    {SocketPosition::top, "top"},
    {SocketPosition::bottom, "bottom"},
    {SocketPosition::left, "left"},
    {SocketPosition::right, "right"},
}};

} // namespace

std::string_view rawValue(SocketPosition socketPosition)
{
    return enumName(socketPositionNames, socketPosition);
}

std::optional<SocketPosition> socketPositionFromRawValue(std::string_view text)
{
    return enumFromName(socketPositionNames, text);
}

SocketPosition decodeJson(const JsonReader& json, JsonTag<SocketPosition>)
{
    return decodeEnumName(json, socketPositionNames, "SocketPosition");
}

Json encodeJson(SocketPosition socketPosition)
{
    return encodeEnumName(socketPosition, socketPositionNames);
}

} // namespace quorvane
