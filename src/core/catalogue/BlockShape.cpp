// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/BlockShape.h"

#include "core/JsonEnumCoding.h"

namespace quorvane {
namespace {

// One table pairs each block shape with its text, and the lookups in both directions as well as
// JSON reading and writing go through it, so a new shape needs a row here and a larger array size.
constexpr std::array<EnumName<BlockShape>, 3> blockShapeNames{{
    {BlockShape::rounded, "rounded"},
    {BlockShape::puzzleLeft, "puzzleLeft"},
    {BlockShape::pill, "pill"},
}};

} // namespace

std::string_view rawValue(BlockShape blockShape)
{
    return enumName(blockShapeNames, blockShape);
}

std::optional<BlockShape> blockShapeFromRawValue(std::string_view text)
{
    return enumFromName(blockShapeNames, text);
}

BlockShape decodeJson(const JsonReader& json, JsonTag<BlockShape>)
{
    return decodeEnumName(json, blockShapeNames, "BlockShape");
}

Json encodeJson(BlockShape blockShape)
{
    return encodeEnumName(blockShape, blockShapeNames);
}

} // namespace quorvane
