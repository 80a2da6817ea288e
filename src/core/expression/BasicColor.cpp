// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/BasicColor.h"

#include "core/JsonEnumCoding.h"

#include <string>

namespace quorvane {
namespace {

// Gives each colour its JSON name and its display components, and turns names back into colours.
// Names go through this table in both directions, while components come from three parallel arrays
// indexed by the enum's numeric value. Reading JSON tries the alias before the table; writing uses
// the table alone, so a colour read as "mint" is written as "coral".
constexpr std::array<EnumName<BasicColor>, 16> rawValues{{
    {BasicColor::red, "red"},
    {BasicColor::orange, "orange"},
    {BasicColor::yellow, "yellow"},
    {BasicColor::green, "green"},
    {BasicColor::lime, "lime"},
    {BasicColor::coral, "coral"},
    {BasicColor::teal, "teal"},
    {BasicColor::cyan, "cyan"},
    {BasicColor::blue, "blue"},
    {BasicColor::indigo, "indigo"},
    {BasicColor::purple, "purple"},
    {BasicColor::pink, "pink"},
    {BasicColor::brown, "brown"},
    {BasicColor::gray, "gray"},
    {BasicColor::black, "black"},
    {BasicColor::white, "white"},
}};

// Saved files may name coral this way; it is read, never written.
constexpr std::string_view coralAlias = "mint";

// Indexed by the case's position in declaration order.
constexpr std::array<double, 16> reds{
    0.863, 0.918, 0.98, 0.086, 0.518, 0.984, 0.051, 0.031, 0.145, 0.388, 0.659, 0.925, 0.706, 0.42, 0.0, 1.0,
};
// The same position in all three arrays belongs to one colour, so adding or moving a case means
// changing them together: coral, at index 5, is 0.984, 0.443, 0.522.
constexpr std::array<double, 16> greens{
    0.149, 0.345, 0.8, 0.639, 0.8, 0.443, 0.58, 0.569, 0.388, 0.4, 0.333, 0.282, 0.325, 0.447, 0.0, 1.0,
};
constexpr std::array<double, 16> blues{
    0.149, 0.047, 0.082, 0.29, 0.086, 0.522, 0.533, 0.698, 0.922, 0.945, 0.969, 0.6, 0.035, 0.502, 0.0, 1.0,
};

} // namespace

RGBComponents rgbComponents(BasicColor color)
{
    const auto index = static_cast<std::size_t>(color);
    return RGBComponents{reds.at(index), greens.at(index), blues.at(index)};
}

std::string_view rawValue(BasicColor color)
{
    return enumName(rawValues, color);
}

std::optional<BasicColor> basicColorFromRawValue(std::string_view text)
{
    return enumFromName(rawValues, text);
}

BasicColor decodeJson(const JsonReader& json, JsonTag<BasicColor>)
{
    const auto text = json.as<std::string>();
    // Tested before the lookup, which knows only the table's names and would let the alias fall
    // through to the failure below.
    if (text == coralAlias)
        return BasicColor::coral;
    if (auto color = basicColorFromRawValue(text))
        return *color;
    json.failDataCorrupted("Unknown BasicColor: " + text);
}

Json encodeJson(BasicColor color)
{
    return encodeEnumName(color, rawValues);
}

} // namespace quorvane
