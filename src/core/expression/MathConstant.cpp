// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/MathConstant.h"

#include "core/JsonEnumCoding.h"

namespace quorvane {
namespace {

// Keeps each constant's text in one table that serves the plain text lookups and the JSON coding
// alike, so editing a string here changes what is parsed, what is written and what JSON is
// accepted, all together.
constexpr std::array<EnumName<MathConstant>, 2> rawValues{{
    {MathConstant::pi, "\u03C0"}, // U+03C0, not the spelled-out word
    {MathConstant::e, "e"},
}};

} // namespace

std::string_view rawValue(MathConstant value)
{
    return enumName(rawValues, value);
}

std::optional<MathConstant> mathConstantFromRawValue(std::string_view text)
{
    return enumFromName(rawValues, text);
}

MathConstant decodeJson(const JsonReader& json, JsonTag<MathConstant>)
{
    return decodeEnumName(json, rawValues, "MathConstant");
}

Json encodeJson(MathConstant value)
{
    return encodeEnumName(value, rawValues);
}

} // namespace quorvane
