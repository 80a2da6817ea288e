// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvane {

// The sixteen colours a Color block can select and a picture cell can hold.
// The raw value is the case name.
enum class BasicColor : std::uint8_t {
    red,
    orange,
    yellow,
    green,
    lime,
    coral,
    teal,
    cyan,
    blue,
    indigo,
    purple,
    pink,
    brown,
    gray,
    black,
    white,
};

// Every colour in declaration order, red first and white last; the value
// picker lists them in this order.
inline constexpr std::array<BasicColor, 16> allBasicColors{
    BasicColor::red,  BasicColor::orange, BasicColor::yellow, BasicColor::green,
    BasicColor::lime, BasicColor::coral,  BasicColor::teal,   BasicColor::cyan,
    BasicColor::blue, BasicColor::indigo, BasicColor::purple, BasicColor::pink,
    BasicColor::brown, BasicColor::gray,  BasicColor::black,  BasicColor::white,
};

// sRGB components from 0 to 1; the colour is always opaque.
struct RGBComponents {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;

    friend bool operator==(const RGBComponents&, const RGBComponents&) = default;
};

// The display colour every view uses for this case (the interface turns it
// into its own colour type).
RGBComponents rgbComponents(BasicColor color);

// The case name, e.g. "coral".
std::string_view rawValue(BasicColor color);
// The case whose name is exactly text (case-sensitive), or nothing. Knows no
// alias: "mint" gives nothing here.
std::optional<BasicColor> basicColorFromRawValue(std::string_view text);

// A JSON string holding the case name. Reading also takes "mint" as coral,
// which is never written; any other unknown name is dataCorrupted with the
// description "Unknown BasicColor: " followed by the name as read.
BasicColor decodeJson(const JsonReader& json, JsonTag<BasicColor>);
Json encodeJson(BasicColor color);

} // namespace quorvane
