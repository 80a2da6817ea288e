// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/BlockCategory.h"

#include "core/JsonEnumCoding.h"

namespace quorvane {
namespace {

// Maps each palette category to its icon, default colour and title through two constant tables.
// Icon and colour lookups share traitsOf, while the title table serves both directions, category
// to text and text to category, as well as JSON. A new category needs a row in both tables, and
// both array sizes raised.
struct CategoryTraits {
    BlockCategory category;
    std::string_view iconName;
    BlockColor color;
};

const std::array<CategoryTraits, 8>& categoryTraits()
{
    using System = BlockColor::System;
    // Built on the first call rather than at program start, so a lookup made while other globals
    // are being initialised still finds it filled.
    static const std::array<CategoryTraits, 8> traits{{
        {BlockCategory::colors, "paintpalette.fill", BlockColor::srgb(0.6, 0.2, 0.8)},
        {BlockCategory::numbers, "number", BlockColor::system(System::blue)},
        {BlockCategory::operators, "plus.forwardslash.minus", BlockColor::system(System::green)},
        {BlockCategory::logicOperators, "arrow.triangle.branch", BlockColor::srgb(0.2, 0.6, 0.4)},
        {BlockCategory::functions, "function", BlockColor::system(System::purple)},
        {BlockCategory::structures, "square.stack", BlockColor::system(System::orange)},
        {BlockCategory::variables, "x.squareroot", BlockColor::system(System::cyan)},
        {BlockCategory::constants, "pi", BlockColor::system(System::pink)},
    }};
    return traits;
}

const CategoryTraits& traitsOf(BlockCategory category)
{
    // Rows are matched by their category field, not by position, so their order here does not
    // matter.
    for (const auto& traits : categoryTraits()) {
        if (traits.category == category)
            return traits;
    }
    // A category without a row gets the first one, the icon and colour of colors, so the returned
    // reference is valid for any input.
    return categoryTraits().front();
}

// These texts are also the JSON form, so changing one changes what is written and stops the old
// text from being matched.
constexpr std::array<EnumName<BlockCategory>, 8> categoryTitles{{
    {BlockCategory::colors, "Colors"},
    {BlockCategory::numbers, "Numbers"},
    {BlockCategory::operators, "Operators"},
    {BlockCategory::logicOperators, "Logic"},
    {BlockCategory::functions, "Functions"},
    {BlockCategory::structures, "Structures"},
    {BlockCategory::variables, "Variables"},
    {BlockCategory::constants, "Constants"},
}};

} // namespace

std::string_view title(BlockCategory category)
{
    return enumName(categoryTitles, category);
}

std::optional<BlockCategory> blockCategoryFromTitle(std::string_view text)
{
    return enumFromName(categoryTitles, text);
}

std::string_view iconName(BlockCategory category)
{
    return traitsOf(category).iconName;
}

BlockColor defaultColor(BlockCategory category)
{
    return traitsOf(category).color;
}

BlockCategory decodeJson(const JsonReader& json, JsonTag<BlockCategory>)
{
    return decodeEnumName(json, categoryTitles, "BlockCategory");
}

Json encodeJson(BlockCategory category)
{
    return encodeEnumName(category, categoryTitles);
}

} // namespace quorvane
