// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/MathFunction.h"

#include "core/JsonEnumCoding.h"

namespace quorvane {
namespace {

// Maps each function to its text through one table, read in both directions by the text lookups
// and the JSON coding. The count is written out: a ninth row without raising it fails to compile,
// but an enumerator with no row still compiles.
constexpr std::array<EnumName<MathFunction>, 8> rawValues{{
    {MathFunction::sin, "sin"},
    {MathFunction::cos, "cos"},
    {MathFunction::tan, "tan"},
    {MathFunction::log, "log"},
    {MathFunction::ln, "ln"},
    {MathFunction::abs, "abs"},
    {MathFunction::min, "min"},
    {MathFunction::max, "max"},
}};

} // namespace

std::string_view rawValue(MathFunction value)
{
    return enumName(rawValues, value);
}

std::optional<MathFunction> mathFunctionFromRawValue(std::string_view text)
{
    return enumFromName(rawValues, text);
}

MathFunction decodeJson(const JsonReader& json, JsonTag<MathFunction>)
{
    return decodeEnumName(json, rawValues, "MathFunction");
}

Json encodeJson(MathFunction value)
{
    return encodeEnumName(value, rawValues);
}

} // namespace quorvane
