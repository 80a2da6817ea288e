// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/ArithmeticOperator.h"

#include "core/JsonEnumCoding.h"

namespace quorvane {
namespace {

constexpr std::array<EnumName<ArithmeticOperator>, 5> rawValues{{
    {ArithmeticOperator::add, "+"},
    {ArithmeticOperator::subtract, "-"}, // the ASCII hyphen-minus, not U+2212
    {ArithmeticOperator::multiply, "\u00D7"}, // the multiplication sign, not "*" or "x"
    {ArithmeticOperator::divide, "\u00F7"}, // the division sign, not "/"
    {ArithmeticOperator::modulo, "%"},
}};

} // namespace

std::string_view rawValue(ArithmeticOperator value)
{
    return enumName(rawValues, value);
}

std::optional<ArithmeticOperator> arithmeticOperatorFromRawValue(std::string_view text)
{
    return enumFromName(rawValues, text);
}

ArithmeticOperator decodeJson(const JsonReader& json, JsonTag<ArithmeticOperator>)
{
    return decodeEnumName(json, rawValues, "ArithmeticOperator");
}

Json encodeJson(ArithmeticOperator value)
{
    return encodeEnumName(value, rawValues);
}

} // namespace quorvane
