// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/BooleanOperator.h"

#include "core/JsonEnumCoding.h"

namespace quorvane {
namespace {

// Ties each operator to its JSON text, with one table serving both directions, so a text changed
// here changes what is read as well as what is written. Matching is exact: ">=" is two ASCII
// characters, the junctions are lower-case words, and "AND" or "=" names no operator.
constexpr std::array<EnumName<BooleanOperator>, 7> rawValues{{
    {BooleanOperator::equals, "=="},
    {BooleanOperator::greaterThan, ">"},
    {BooleanOperator::lessThan, "<"},
    {BooleanOperator::greaterThanOrEqual, ">="},
    {BooleanOperator::lessThanOrEqual, "<="},
    {BooleanOperator::and_, "and"},
    {BooleanOperator::or_, "or"},
}};

} // namespace

std::string_view rawValue(BooleanOperator value)
{
    return enumName(rawValues, value);
}

std::optional<BooleanOperator> booleanOperatorFromRawValue(std::string_view text)
{
    return enumFromName(rawValues, text);
}

BooleanOperator decodeJson(const JsonReader& json, JsonTag<BooleanOperator>)
{
    return decodeEnumName(json, rawValues, "BooleanOperator");
}

Json encodeJson(BooleanOperator value)
{
    return encodeEnumName(value, rawValues);
}

} // namespace quorvane
